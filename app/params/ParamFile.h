#pragma once
// The parameter file: "NAME VALUE" one a line, '#' starting a comment that runs to the end of
// its line, blank lines allowed; the words are separated by blanks (IsParamBlank), and a value
// is read as the command line reads one (ParseParamValue). save writes one; load and diff read one, and check all of it
// before anything is sent.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ParamValues.h"

struct ParamFileEntry {
    std::string name;
    ParamNumber value;  ///< as written; the controller's type decides what is stored
    int line = 0;      ///< 1-based
};

struct ParamFileError {
    int line = 0;  ///< 1-based; 0 when the fault is the file as a whole
    std::string message;
};

/// One parameter for FormatParamFile.
struct ParamFileRow {
    std::string name;
    float value = 0;
    unsigned char type = 0;  ///< MAV_PARAM_TYPE
};

/// Parses text, whole. On success entries holds every parameter in file order. On the first
/// fault returns false with error saying where and what: a line that is not NAME VALUE, a name
/// the controller could not hold (longer than 16 characters, other characters than letters,
/// digits and '_'), a value that is no number a 32-bit float can hold, a name given twice, or a file
/// with no parameter at all.
bool ParseParamFile(std::string_view text, std::vector<ParamFileEntry>& entries,
                    ParamFileError& error);

/// The largest parameter file read: 16 MiB, far beyond any controller's table (1,000 parameters
/// take about 20 KB).
inline constexpr std::size_t kMaxParamFileBytes = std::size_t{16} << 20;

/// Reads path (UTF-8) whole into text; false with the reason in error: the system's, or that it
/// is a folder, or larger than kMaxParamFileBytes (reading stops there).
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

/// The text of a parameter file: header lines (each written as a comment), then one row a line
/// with its value as FormatParamValue writes it.
std::string FormatParamFile(const std::vector<std::string>& header,
                            const std::vector<ParamFileRow>& rows);

#include "ParamFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "ParamValues.h"

namespace {

// Shown in messages: printable ASCII as it is, anything else as \xNN, cut after 40 characters.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (s.size() > 40) out += "...";
    return out + "\"";
}

}  // namespace

bool ParseParamFile(std::string_view text, std::vector<ParamFileEntry>& entries,
                    ParamFileError& error) {
    entries.clear();
    std::unordered_map<std::string, int> seen;  // name -> line
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // some editors write one
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        line = TrimParamBlanks(line);
        if (line.empty()) continue;
        std::size_t gap = 0;
        while (gap < line.size() && !IsParamBlank(line[gap])) ++gap;
        const std::string_view name = line.substr(0, gap);
        const std::string_view value = TrimParamBlanks(line.substr(gap));
        const auto fail = [&](std::string message) {
            error = {lineNumber, std::move(message)};
            entries.clear();
            return false;
        };
        if (value.empty())
            return fail("expected NAME VALUE, found " + Quoted(line));
        for (const char c : value)
            if (IsParamBlank(c)) return fail("expected NAME VALUE, found more after the value: " + Quoted(line));
        if (name.size() > 16)
            return fail("the name " + Quoted(name) + " has " + std::to_string(name.size()) +
                        " characters; a parameter name has at most 16");
        if (!IsValidParamName(name))
            return fail("the name " + Quoted(name) +
                        " has characters other than letters, digits and '_'");
        ParamNumber number;
        if (!ParseParamValue(value, number))
            return fail("the value " + Quoted(value) + " of " + std::string(name) +
                        " is not a number a 32-bit float can hold");
        const auto [at, inserted] = seen.emplace(std::string(name), lineNumber);
        if (!inserted)
            return fail(std::string(name) + " is given twice (first on line " +
                        std::to_string(at->second) + ")");
        entries.push_back({std::string(name), number, lineNumber});
    }
    if (entries.empty()) {
        error = {0, "no parameters in the file (it is empty or holds only comments)"};
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    // The name is UTF-8; a path made from it opens the same file on every system (on Windows
    // through the wide functions, so that a folder such as C:\Users\张三 is found).
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code ignored;  // a name that cannot be looked at is reported by the open below
    if (std::filesystem::is_directory(file, ignored)) {
        error = "it is a folder, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    // Reading stops at the limit, so that a huge file or an endless one (/dev/zero) is refused
    // without being held in memory.
    text.clear();
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxParamFileBytes) {
            text.clear();
            error = "it is larger than " + std::to_string(kMaxParamFileBytes >> 20) +
                    " MB, far more than any controller's table: it is not a parameter file";
            return false;
        }
    }
    if (in.bad()) {
        error = "read error";
        return false;
    }
    return true;
}

std::string FormatParamFile(const std::vector<std::string>& header,
                            const std::vector<ParamFileRow>& rows) {
    std::string text;
    for (const std::string& line : header) text += "# " + line + "\n";
    for (const ParamFileRow& row : rows)
        text += row.name + " " + FormatParamValue(row.value, row.type) + "\n";
    return text;
}

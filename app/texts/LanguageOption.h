#pragma once
// The --lang option of the programs with a window (Orvel, orvel-demo): "--lang zh|en" or
// "--lang=zh|en", read the same way by each.

#include <optional>
#include <string>
#include <string_view>

#include "Language.h"

namespace texts {

/// Whether arg is the option: "--lang" or "--lang=…".
bool IsLanguageOption(std::string_view arg);

/// What the option said.
struct LanguageOption {
    std::optional<Language> language;  ///< the language named; none on an error
    std::string error;                 ///< why not, one line without its end; empty when named
};

/// Reads the option at argv[i] (IsLanguageOption) and, for "--lang NAME", moves i onto NAME.
LanguageOption ReadLanguageOption(int argc, char** argv, int& i);

}  // namespace texts

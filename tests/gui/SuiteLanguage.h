#pragma once
// The language a run of the window's suites speaks: Chinese, or what ORVEL_TEST_LANGUAGE names
// (zh, en). CTest runs the suites that show texts once in each; their cases expect the window's
// texts through the catalogue (texts::Text), so that one case holds in both.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "Language.h"

namespace gui_test {

/// The suite's language; none when ORVEL_TEST_LANGUAGE names no language of the window.
inline std::optional<texts::Language> SuiteLanguage() {
    const char* named = std::getenv("ORVEL_TEST_LANGUAGE");
    if (named == nullptr || *named == '\0') return texts::Language::Chinese;
    return texts::LanguageNamed(named);
}

/// For a test main: sets the suite's language, whatever the machine's locale; false, with a
/// line on standard error, when the variable names none.
inline bool SetSuiteLanguage() {
    const std::optional<texts::Language> language = SuiteLanguage();
    if (!language) {
        std::fprintf(stderr, "ORVEL_TEST_LANGUAGE is zh or en, not \"%s\"\n",
                     std::getenv("ORVEL_TEST_LANGUAGE"));
        return false;
    }
    texts::SetLanguage(*language);
    return true;
}

}  // namespace gui_test

#pragma once
// The language the window speaks: its texts and the words drawn into its images. One language a
// run, chosen before the first window is made.

#include <optional>
#include <string_view>

namespace texts {

enum class Language { Chinese, English };

/// The language of a locale name as the system gives it (LC_MESSAGES/LANG on Linux, the user's UI
/// language on Windows: "zh_CN.UTF-8", "zh-TW", "zh", "en_GB", "C"…): Chinese for any Chinese
/// locale, English for any other and for none.
Language LanguageOfLocale(std::string_view locale);

/// The language a command line's --lang names: "zh" Chinese, "en" English; none for any other
/// name.
std::optional<Language> LanguageNamed(std::string_view name);

/// The language the user's system displays, by its locale name (LanguageOfLocale). Linux: the
/// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; Windows: the user's UI
/// language. One file a system (LanguageSystemPosix.cpp, LanguageSystemWin32.cpp).
Language SystemLanguage();

/// The language of this run; Chinese until SetLanguage says otherwise.
Language CurrentLanguage();
void SetLanguage(Language language);

}  // namespace texts

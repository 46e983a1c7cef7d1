// The language of the user's system on Windows: the language chosen for Windows' own texts.

#include <windows.h>

#include <string>

#include "Language.h"

namespace texts {

Language SystemLanguage() {
    // The language the user chose for Windows' own texts, as a locale name ("zh-CN", "en-US").
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return LanguageOfLocale("");
    // Locale names are ASCII.
    std::string ascii;
    for (const wchar_t* c = name; *c != L'\0'; ++c)
        ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
    return LanguageOfLocale(ascii);
}

}  // namespace texts

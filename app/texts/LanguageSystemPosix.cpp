// The language of the user's system on Linux and other POSIX systems: the messages' locale.

#include <cstdlib>

#include "Language.h"

namespace texts {

Language SystemLanguage() {
    // The usual precedence of the messages' locale; an empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return LanguageOfLocale("");
}

}  // namespace texts

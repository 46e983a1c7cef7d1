#include "Texts.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "TextTables.h"

namespace texts {

namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(TextId::Count);
using Lookup = std::array<const char*, kCount>;

Lookup MakeLookup(const TextEntry* entries, std::size_t count) {
    Lookup lookup{};
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(entries[i].id);
        if (index < kCount && lookup[index] == nullptr) lookup[index] = entries[i].text;
    }
    return lookup;
}

const Lookup& LookupOf(Language language) {
    static const Lookup chinese = MakeLookup(kChineseTexts, kChineseTextCount);
    static const Lookup english = MakeLookup(kEnglishTexts, kEnglishTextCount);
    return language == Language::English ? english : chinese;
}

}  // namespace

const char* Text(TextId id, Language language) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= kCount) return "";
    const char* text = LookupOf(language)[index];
    return text != nullptr ? text : "";
}

const char* Text(TextId id) { return Text(id, CurrentLanguage()); }

std::string Format(TextId id, ...) {
    const char* format = Text(id);
    va_list args;
    va_start(args, id);
    va_list again;
    va_copy(again, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
#pragma GCC diagnostic pop
    va_end(args);
    va_end(again);
    return text;
}

}  // namespace texts

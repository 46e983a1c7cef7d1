#include "Language.h"

#include <atomic>

namespace texts {

namespace {

std::atomic<Language> g_language{Language::Chinese};

}  // namespace

Language LanguageOfLocale(std::string_view locale) {
    // "zh" alone or followed by a territory, script, code set or modifier.
    const bool chinese = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                         (locale[1] == 'h' || locale[1] == 'H') &&
                         (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' ||
                          locale[2] == '.' || locale[2] == '@');
    return chinese ? Language::Chinese : Language::English;
}

std::optional<Language> LanguageNamed(std::string_view name) {
    if (name == "zh") return Language::Chinese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

Language CurrentLanguage() { return g_language.load(std::memory_order_relaxed); }

void SetLanguage(Language language) { g_language.store(language, std::memory_order_relaxed); }

}  // namespace texts

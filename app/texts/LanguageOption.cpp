#include "LanguageOption.h"

namespace texts {

namespace {

constexpr std::string_view kOption = "--lang";
constexpr std::string_view kOptionWithValue = "--lang=";

}  // namespace

bool IsLanguageOption(std::string_view arg) {
    return arg == kOption || arg.starts_with(kOptionWithValue);
}

LanguageOption ReadLanguageOption(int argc, char** argv, int& i) {
    const std::string_view arg = argv[i];
    std::string_view name;
    if (arg == kOption) {
        if (i + 1 >= argc) return {std::nullopt, "--lang needs a language: zh or en"};
        name = argv[++i];
    } else {
        name = arg.substr(kOptionWithValue.size());
    }
    const std::optional<Language> language = LanguageNamed(name);
    if (!language) return {std::nullopt, "--lang takes zh or en, not \"" + std::string(name) + "\""};
    return {language, {}};
}

}  // namespace texts

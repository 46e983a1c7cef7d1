#pragma once
// The tables of the languages, for Texts.cpp and the tests of the tables: one row per text.

#include <cstddef>
#include <iterator>

#include "TextIds.h"

namespace texts {

struct TextEntry {
    TextId id;
    const char* text;  ///< UTF-8
};

extern const TextEntry kChineseTexts[];
extern const std::size_t kChineseTextCount;
extern const TextEntry kEnglishTexts[];
extern const std::size_t kEnglishTextCount;

}  // namespace texts

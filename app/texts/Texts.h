#pragma once
// The window's texts by name, in the language of the run (Language.h): captions, labels, titles,
// status and result texts, the texts of message boxes. What the controller sends is not among
// them: it is shown as sent.

#include <string>

#include "Language.h"
#include "TextIds.h"

namespace texts {

/// The text of id in the language of this run; UTF-8, never null. Any thread.
const char* Text(TextId id);
/// The text of id in language: empty for an id the language's table lacks (the tests see that
/// none does).
const char* Text(TextId id, Language language);

/// A text with values: its printf conversions (%d, %s, %.2f…) filled with the arguments, in the
/// language of this run. Every language's text of an id has the same conversions in the same
/// order, so the arguments fit whichever is shown.
std::string Format(TextId id, ...);

}  // namespace texts

#pragma once

#include <optional>
#include <string_view>

// The plain Latin form of a Latin letter that no decomposition leads to its base letters: the
// letters with strokes, hooks and bars, the turned, reversed and small capital letters of the
// phonetic alphabets, ligatures and digraphs, and the letters of older and other alphabets
// ("ə" "e", "ɔ" "o", "ŋ" "ng", "þ" "th", "ʃ" "sh", "ʔ" "'"). A letter with a decomposition
// has none here.
std::optional<std::string_view> LatinLetterForm(char32_t letter);

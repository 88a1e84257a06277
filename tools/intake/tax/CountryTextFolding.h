#pragma once

#include <string>
#include <string_view>

// A country as written (UTF-8) in the form that names are compared in: case and accents folded
// ("Österreich" and "osterreich" are one), dots dropped ("U.S.A." is "usa"), blanks at the
// ends gone and runs of them one blank, typographic apostrophes plain.
std::string FoldedCountryText(std::string_view text);

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The payment references a transfer names in its remittance text, as customers type them:
// as the letter prints it ("RF18 5390 0754 7034"), compact, in lower case, followed by their
// name or by more digits, or beside a second reference. The rule:
// - a reference starts at "RF" (any case) and two digits, with no letter or digit before it;
// - it runs over letters and digits (the compact form); over blanks (spaces, tabs, line
//   breaks) it runs on as the letter prints it, in groups of four digits: only while what it
//   holds is whole groups of four, and only into one to four digits that are a word of their
//   own, up to the 25 characters a reference has at most; anything else ends it. A group
//   ends at any character that cannot continue a reference, punctuation included
//   ("RF40 1001 168-Carol", "RF40 1001 168,RF76 2002"), except a point, a dash or the like
//   followed by a digit, which makes the digits a number ("35.00", "2024-05-21") and no group;
// - the whole text so read is the candidate, and it names a reference only when its check
//   digits hold: "RF40 1001 168 Carol" names RF401001168 and never RF401001, "RF401001 Anna"
//   and "RF401001 35.00" name RF401001, and "RF40 1001 1688" (a digit too many) names none,
//   neither a shorter reference.
// References are compared and written in their canonical form: capitals, no blanks.

// The references the text names, canonical, each once, in the order they appear.
std::vector<std::string> ReferencesNamedIn(std::string_view text);

#pragma once

#include <memory>
#include <string>

class TiXmlDocument;

// Parses a document text by the product's reading rules (8-bit text, values byte for byte,
// attribute names lowered, a later duplicate attribute replacing the earlier one) and
// returns a document whose first child is the first top-level element, or null when the
// text is not such a document. Nesting deeper than MaximumNestingDepth or more than
// MaximumAttributes on one element is refused.
std::unique_ptr<TiXmlDocument> ParseDocument(const std::string& Text);

inline constexpr std::size_t MaximumNestingDepth = 64;
inline constexpr std::size_t MaximumAttributes = 1000;

#pragma once

#include <cstddef>
#include <string>

// Far above any real letter template; a larger file is refused rather than filled at length.
// A vendor's template with a logo fits: the rich-text reader takes pictures up to this size.
constexpr std::size_t MaxLetterTemplateBytes = 16 * 1024 * 1024;

// Why a template text cannot make a letter; empty when it can. A template must be one
// complete rich-text document (it starts with "{\rtf" and its groups close, braces escaped or
// inside \bin data not counted) and must hold the placeholders a letter cannot do without:
// the customer's names, the price and the payment. In English or German (1252).
std::string LetterTemplateDefect(const std::string& text, bool english);

// The template's text, its lines joined with CR LF. Only a regular file of at most
// MaxLetterTemplateBytes is read. A missing file raises Exception "Cannot open file <path>"; in
// English anything else refused raises the same, and a template with a defect the same message
// followed by ": " and the defect. German editions are told why in German: "Die Briefvorlage
// <path> kann nicht geöffnet werden: <reason>" for a file refused, "... kann nicht verwendet
// werden: <defect>" for a defect.
std::string ReadLetterTemplate(const std::string& path, bool english);

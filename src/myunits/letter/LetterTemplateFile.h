#pragma once

#include <cstddef>
#include <string>

// Far above any real letter template; a larger file is refused rather than filled at length.
constexpr std::size_t MaxLetterTemplateBytes = 1024 * 1024;

// Why a template text cannot make a letter; empty when it can. A template must be one
// complete rich-text document (it starts with "{\rtf" and its groups close, braces escaped or
// inside \bin data not counted) and must hold the placeholders a letter cannot do without:
// the customer's names, the price and the payment.
std::string LetterTemplateDefect(const std::string& text);

// The template's text, its lines joined with CR LF. Only a regular file of at most
// MaxLetterTemplateBytes is read; anything else raises Exception "Cannot open file <path>",
// and a template with a defect raises the same message followed by ": " and the defect.
std::string ReadLetterTemplate(const std::string& path);

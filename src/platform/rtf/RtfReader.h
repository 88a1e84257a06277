#pragma once

#include <string>
#include <string_view>

class QTextDocument;

// Our reader of rich text in place of the rich-text control: fonts and sizes, bold,
// italic, underline, colours, paragraph alignment and indents, paragraph and line breaks,
// tabs, \'hh bytes in code page 1252, \uN characters, and PNG pictures (\pict with
// \pngblip and hexadecimal data) at their size on paper. Destinations it cannot show (font
// and colour tables, document information, other kinds of picture, fields' instructions,
// ...) are skipped, unknown control words ignored. Input that is not rich text is shown as
// plain 1252 text, as the control does. Any input is safe to read.
void ReadRtf(std::string_view rtf, QTextDocument& document);

// Reads a rich-text file; raises Exception "Cannot open file <name>" when it cannot be read.
void LoadRtfFile(const std::string& fileName, QTextDocument& document);

#pragma once

#include <string>
#include <string_view>

// The message (as ComposeOrderMail writes it: one text part, lines ending in CR LF) made
// multipart/mixed with a PDF attached: its headers as they were but the content's, the text
// part byte for byte as it was, then the document in base64 under the file name, which must
// be printable ASCII without quotes or backslashes.
std::string WithPdfAttachment(std::string_view message, std::string_view pdf, std::string_view fileName);

#pragma once

#include "OrderCodeReading.h"

#include <string>
#include <string_view>

// The registration letter's text, a template the vendor edits like the mail's, one a
// language (post-letter-de.txt, post-letter-en.txt, installed beside the mail's): UTF-8, its
// first line "Subject: ..." (the letter's subject line), then an empty line, then the body,
// with the mail's placeholders. It must hold <REGISTRATIONCODE>: a letter without the code
// would ship the order with nothing in it.

std::string PostLetterTemplatePath(const TOrderRecord& order);

// The template's text, checked, or nothing and one line naming the template and the cause in
// error.
std::string ReadPostLetterTemplate(const std::string& path, std::string& error);

struct TPostLetterText {
    std::string Subject;
    std::string Body;
};

// The letter's subject and body for the order, the placeholders filled; the template is one
// that ReadPostLetterTemplate took.
TPostLetterText FillPostLetter(std::string_view templateText, const TOrderRecord& order,
                               const std::string& registrationCode);

/*
 * Finds, reads and fills the text template of a registration letter. A template has to pass
 * ReadPostLetterTemplate first, since FillPostLetter cuts the subject's prefix off by its length
 * without looking at it.
 */
#include "PostLetterTemplate.h"

#include "OrderMail.h"
#include "TemplateFile.h"

namespace {

constexpr std::string_view CodePlaceholder = "<REGISTRATIONCODE>";
constexpr std::string_view SubjectPrefix = "Subject: ";

// Takes at most one line break off the front. The pair is tried before the single characters, or
// "\r\n" would lose only its first half.
std::string_view WithoutLineBreak(std::string_view text)
{
    for (const std::string_view ending : {"\r\n", "\n", "\r"})
        if (text.starts_with(ending))
            return text.substr(ending.size());
    return text;
}

// Line breaks of any system's editor as line feeds, the one kind the page's lines are split at.
std::string WithLineFeeds(std::string_view text)
{
    std::string fed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            fed += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            fed += '\n';
    }
    return fed;
}

} // namespace

std::string PostLetterTemplatePath(const TOrderRecord& order)
{
    return InstalledTemplatePath("post-letter-" + OrderLanguage(order) + ".txt");
}

std::string ReadPostLetterTemplate(const std::string& path, std::string& error)
{
    std::string problem;
    std::string text = LoadTemplateFile(path, problem);
    // Each check runs only when the one before found nothing, so error names the first cause.
    if (problem.empty())
        problem = MailTemplateProblem(text);
    if (problem.empty() && text.find(CodePlaceholder) == std::string::npos)
        problem = "does not hold " + std::string(CodePlaceholder);
    if (!problem.empty())
        error = "the letter template " + path + ": " + problem;
    return problem.empty() ? text : "";
}

TPostLetterText FillPostLetter(std::string_view templateText, const TOrderRecord& order,
                               const std::string& registrationCode)
{
    // A template of a single line has no break to find; the minimum then gives the text's length,
    // and the body is empty.
    const std::size_t subjectEnd = std::min(templateText.find_first_of("\r\n"), templateText.size());
    const std::string_view subject =
        templateText.substr(SubjectPrefix.size(), subjectEnd - SubjectPrefix.size());
    // Of the breaks taken off the body, the first ends the subject line and the second is the
    // empty line after it.
    return {FillOrderPlaceholders(subject, order, registrationCode),
            FillOrderPlaceholders(
                WithLineFeeds(WithoutLineBreak(WithoutLineBreak(templateText.substr(subjectEnd)))), order,
                registrationCode)};
}

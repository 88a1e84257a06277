/*
 * Checks when a letter template is accepted and what the user is told when it is not.
 * LetterTemplateDefect judges text in memory, ReadLetterTemplate adds the rules for what lies
 * under a path, and WriteOrderLetter must fail with the same message as the reader. The tests
 * share two template texts and otherwise build their own temporary directory.
 */
#include "LetterTemplateFile.h"

#include "ErrorMessage.h"
#include "FilledLetterFile.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string Placeholders = "<FNAME> <LNAME> <PRICESTRING> <PAYMENTMETHOD>";
const std::string Complete = "{\\rtf1\\ansi " + Placeholders + "}\r\n";

TEST(LetterTemplateFile, TheShippedTemplatesAreAccepted)
{
    for (const char* name : {"ofde.rtf", "ofeng.rtf"}) {
        const std::string path = std::string(BELMOTH_TEMPLATE_DIR) + "/" + name;
        // The reader returns the text split into lines and joined again, so the expected value
        // takes the same route instead of being the raw bytes.
        EXPECT_EQ(ReadLetterTemplate(path, true), JoinLines(SplitLines(LoadFileBytes(path)))) << name;
    }
}

TEST(LetterTemplateFile, DefectsOfTheText)
{
    // An empty defect means the text is accepted. Braces have to be followed by depth, not
    // counted: ClosedTooOften has two of each and is still refused. Data after \bin is skipped by
    // its length: in "\bin3 }}{}}" the three bytes "}}{" are data and the last two braces close
    // the picture and the document.
    const struct {
        const char* name;
        std::string text;
        std::string defect;
    } cases[] = {
        {"Complete", Complete, ""},
        {"EscapedBracesAndBinaryData", "{\\rtf1 \\{ \\\\" + Placeholders + "{\\pict\\bin3 }}{}}\r\n", ""},
        {"Empty", "", "not a complete rich-text document"},
        {"Truncated", Complete.substr(0, Complete.size() / 2), "not a complete rich-text document"},
        {"NoClosingBrace", "{\\rtf1 " + Placeholders, "not a complete rich-text document"},
        {"ClosedTooOften", "{\\rtf1 " + Placeholders + "}}{", "not a complete rich-text document"},
        {"EscapedClosingBrace", "{\\rtf1 " + Placeholders + "\\}", "not a complete rich-text document"},
        {"BinaryDataBeyondTheEnd", "{\\rtf1 " + Placeholders + "\\bin99 }",
         "not a complete rich-text document"},
        {"NotRichText", "<html>" + Placeholders + "</html>", "not a complete rich-text document"},
        {"NoPrice", "{\\rtf1 <FNAME> <LNAME> <PAYMENTMETHOD>}", "the placeholder <PRICESTRING> is missing"},
        {"NoNames", "{\\rtf1 <PRICESTRING> <PAYMENTMETHOD>}", "the placeholder <FNAME> is missing"},
        {"NoPayment", "{\\rtf1 <FNAME> <LNAME> <PRICESTRING>}", "the placeholder <PAYMENTMETHOD> is missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LetterTemplateDefect(c.text, true), c.defect) << c.name;
    EXPECT_EQ(LetterTemplateDefect("{\\rtf1 <FNAME> <LNAME> <PAYMENTMETHOD>}", false),
              "der Platzhalter <PRICESTRING> fehlt");
}

// Whatever lies under the template's name, the Finish ends at once with a message naming the
// file, in the edition's language, and no letter is written. A template as large as the reader's
// pictures allow is read.
TEST(LetterTemplateFile, OnlyACompleteRegularFileOfBoundedSizeIsRead)
{
    TTemporaryDirectory program;
    const std::string path = program.Path + "ofde.rtf";
    const std::string largest = "{\\rtf1 " + Placeholders + "}";
    // The blanks alone reach the limit, so the whole text exceeds it. It is otherwise complete,
    // which leaves its size as the one reason to refuse it.
    const std::string tooLong = "{\\rtf1 " + Placeholders + std::string(MaxLetterTemplateBytes, ' ') + "}";
    const std::string cannotOpen = "Cannot open file " + path;
    // The literal is split because a hex escape takes in every hex digit after it, and the f's of
    // the word would join "\xf6".
    const std::string germanRefused = "Die Briefvorlage " + path +
                                      " kann nicht ge\xf6"
                                      "ffnet werden: ";
    const std::string germanDefect = "Die Briefvorlage " + path + " kann nicht verwendet werden: ";
    // Opening a fifo without a writer normally blocks, and /dev/zero has no end, so the kind of
    // file must be settled before reading or the test would hang.
    const struct {
        const char* name;
        std::function<void()> make;
        std::string english;
        std::string german;
    } cases[] = {
        {"Missing", [] {}, cannotOpen, cannotOpen},
        {"Directory", [&] { fs::create_directory(path); }, cannotOpen,
         germanRefused + "sie ist keine gew\xf6hnliche Datei"},
        {"Fifo", [&] { ::mkfifo(path.c_str(), 0600); }, cannotOpen,
         germanRefused + "sie ist keine gew\xf6hnliche Datei"},
        {"LinkToAnEndlessDevice", [&] { fs::create_symlink("/dev/zero", path); }, cannotOpen,
         germanRefused + "sie ist keine gew\xf6hnliche Datei"},
        {"TooLong", [&] { program.Write("ofde.rtf", tooLong); }, cannotOpen,
         germanRefused + "sie ist gr\xf6\xdf"
                         "er als 16 MiB"},
        {"Empty", [&] { program.Write("ofde.rtf", ""); }, cannotOpen + ": not a complete rich-text document",
         germanDefect + "kein vollst\xe4ndiges RTF-Dokument"},
        {"WithoutPrice", [&] { program.Write("ofde.rtf", "{\\rtf1 <FNAME> <LNAME> <PAYMENTMETHOD>}"); },
         cannotOpen + ": the placeholder <PRICESTRING> is missing",
         germanDefect + "der Platzhalter <PRICESTRING> fehlt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind. A link is removed itself, not its target, and a
        // missing path is no error.
        fs::remove_all(path);
        c.make();
        for (const bool english : {true, false}) {
            const std::string& message = english ? c.english : c.german;
            EXPECT_EQ(ErrorMessageOf([&] { ReadLetterTemplate(path, english); }), message);
            TOrderLetterValues values;
            values.IsEnglish = english;
            EXPECT_EQ(ErrorMessageOf([&] { WriteOrderLetter(path, values); }), message);
        }
    }
    fs::remove_all(path);
    program.Write("ofde.rtf", Complete);
    EXPECT_EQ(ReadLetterTemplate(path, false), Complete);
    // A vendor's template with a logo of 16 MiB, the picture data filling it up.
    constexpr std::size_t LogoTemplateBytes = 16 * 1024 * 1024;
    // The closing brace of the small document is cut off (-1), "{\pict " adds 7 characters and
    // "}}" adds 2, so a filling of the total less the document's size less 8 gives exactly 16 MiB.
    const std::string logo = largest.substr(0, largest.size() - 1) + "{\\pict " +
                             std::string(LogoTemplateBytes - largest.size() - 8, 'f') + "}}";
    ASSERT_EQ(logo.size(), LogoTemplateBytes);
    program.Write("ofde.rtf", logo);
    // A last line without a line end gets CR LF, so the result is two bytes longer than the file.
    EXPECT_EQ(ReadLetterTemplate(path, false), logo + "\r\n");
}

// The program directory's path is the file system's bytes, whatever letters name its folders.
TEST(LetterTemplateFile, TemplatesAreFoundUnderNonAsciiFolderNames)
{
    TTemporaryDirectory folder;
    // The second letter does not exist in code page 1252, so a path converted to that code page on
    // its way would no longer name this folder.
    const std::string program = folder.Path + "Bestellung f\xC3\xBCr Kunden \xC5\x82/";
    fs::create_directory(program);
    fs::copy_file(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf", program + "ofde.rtf");
    TOrderLetterValues values;
    values.FirstName = "Anna";
    EXPECT_NE(LoadFileBytes(WriteOrderLetter(program + "ofde.rtf", values).Path()).find("Anna"),
              std::string::npos);
}

} // namespace

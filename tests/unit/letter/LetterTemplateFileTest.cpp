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
        EXPECT_EQ(ReadLetterTemplate(path), JoinLines(SplitLines(LoadFileBytes(path)))) << name;
    }
}

TEST(LetterTemplateFile, DefectsOfTheText)
{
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
        EXPECT_EQ(LetterTemplateDefect(c.text), c.defect) << c.name;
}

// Whatever lies under the template's name, the Finish ends at once with a message naming the
// file, and no letter is written.
TEST(LetterTemplateFile, OnlyACompleteRegularFileOfBoundedSizeIsRead)
{
    TTemporaryDirectory program;
    const std::string path = program.Path + "ofde.rtf";
    const std::string tooLong = "{\\rtf1 " + Placeholders + std::string(MaxLetterTemplateBytes, ' ') + "}";
    const struct {
        const char* name;
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {"Missing", [] {}, "Cannot open file " + path},
        {"Directory", [&] { fs::create_directory(path); }, "Cannot open file " + path},
        {"Fifo", [&] { ::mkfifo(path.c_str(), 0600); }, "Cannot open file " + path},
        {"LinkToAnEndlessDevice", [&] { fs::create_symlink("/dev/zero", path); }, "Cannot open file " + path},
        {"TooLong", [&] { program.Write("ofde.rtf", tooLong); }, "Cannot open file " + path},
        {"Empty", [&] { program.Write("ofde.rtf", ""); },
         "Cannot open file " + path + ": not a complete rich-text document"},
        {"WithoutPrice", [&] { program.Write("ofde.rtf", "{\\rtf1 <FNAME> <LNAME> <PAYMENTMETHOD>}"); },
         "Cannot open file " + path + ": the placeholder <PRICESTRING> is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        c.make();
        EXPECT_EQ(ErrorMessageOf([&] { ReadLetterTemplate(path); }), c.message);
        EXPECT_EQ(ErrorMessageOf([&] { WriteOrderLetter(path, TOrderLetterValues{}); }), c.message);
    }
    program.Write("ofde.rtf", Complete);
    EXPECT_EQ(ReadLetterTemplate(path), Complete);
}

// The program directory's path is the file system's bytes, whatever letters name its folders.
TEST(LetterTemplateFile, TemplatesAreFoundUnderNonAsciiFolderNames)
{
    TTemporaryDirectory folder;
    const std::string program = folder.Path + "Bestellung f\xC3\xBCr Kunden \xC5\x82/";
    fs::create_directory(program);
    fs::copy_file(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf", program + "ofde.rtf");
    TOrderLetterValues values;
    values.FirstName = "Anna";
    EXPECT_NE(LoadFileBytes(WriteOrderLetter(program + "ofde.rtf", values)).find("Anna"), std::string::npos);
}

} // namespace

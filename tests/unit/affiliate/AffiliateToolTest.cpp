/*
 * Tests the affiliate command-line tool by calling RunAffiliateTool within the test process, with
 * string streams taking its output and errors. A test writes files to a temporary directory, runs
 * commands on them and checks status and text: 0 for success, 1 for a file that is refused, 2 for
 * a wrong command line. Results from RunAndKeep are collected, and TearDown searches them for the
 * product key. Some tests pass one command's output on to another, or to the class the wizard
 * reads with, to compare their views of a file.
 */
#include "AffiliateTestSupport.h"
#include "AffiliateTool.h"
#include "DocumentFile.h"
#include "ProductSettings.h"
#include "TGlobalBlowFish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The tool names itself by the command the build gives it.
const std::string Tool(ProductSettings::AffiliateCommand);

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};

ToolResult RunTool(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunAffiliateTool(arguments, out, err);
    return {status, out.str(), err.str()};
}

class AffiliateToolTest : public ::testing::Test {
protected:
    // Runs even after a fatal assertion has ended the test. It sees what is in Results, so a call
    // made through RunTool directly has to be added there to be covered.
    void TearDown() override
    {
        for (const ToolResult& result : Results) {
            EXPECT_EQ(result.out.find(ProductSettings::AffiliateKey()), std::string::npos);
            EXPECT_EQ(result.err.find(ProductSettings::AffiliateKey()), std::string::npos);
        }
    }

    // Returns a copy, because the vector may move its elements when a later result is added.
    ToolResult RunAndKeep(const std::vector<std::string>& arguments)
    {
        Results.push_back(RunTool(arguments));
        return Results.back();
    }

    TGlobalBlowFish Cipher;
    TTemporaryDirectory Files;
    std::vector<ToolResult> Results;
};

// Holds the awkward parts on purpose: line breaks between attributes and inside a value, both
// kinds of quotes, and a backslash in the tracking id.
const std::string Document =
    "<AffiliateParameterOverrider\r\n  s_GermanOrderSite=\"https://partner.example/?d=<IDATA>\"\r\n"
    "  s_trackingid='P\\17' s_manualenglishordersite=\"a\r\n  b\" />\r\n";
// All five values appear, empty ones too, without the "s_" prefix. The line break and indentation
// inside a value come out as one blank, and a backslash as \x5C, so it cannot be mistaken for the
// start of an escape.
const std::string Shown = "germanordersite=https://partner.example/?d=<IDATA>\nenglishordersite=\n"
                          "manualgermanordersite=\nmanualenglishordersite=a b\ntrackingid=P\\x5C17\n";

TEST_F(AffiliateToolTest, EncryptedFileShowsTheSameValuesAsThePlainOne)
{
    Files.Write("plain", Document);
    const ToolResult plainShown = RunAndKeep({"show", Files.Path + "plain"});
    EXPECT_EQ(plainShown.status, 0);
    EXPECT_EQ(plainShown.out, Shown);

    const ToolResult encrypted = RunAndKeep({"encrypt", Files.Path + "plain"});
    ASSERT_EQ(encrypted.status, 0) << encrypted.err;
    EXPECT_EQ(encrypted.out.substr(0, 5), "enc10");
    Files.Write("affiliate", encrypted.out);
    EXPECT_EQ(RunAndKeep({"show", Files.Path + "affiliate"}).out, Shown);

    // Read through the wizard's class, the tracking id has its plain backslash: the escaping
    // belongs to the tool's display, not to the stored value.
    TAffiliateParameterOverrider wizardView(Files.Path);
    ASSERT_TRUE(wizardView.LoadAffiliateFile(Files.Path));
    EXPECT_EQ(wizardView.TrackingId, "P\\17");

    const ToolResult decrypted = RunAndKeep({"plain", Files.Path + "affiliate"});
    EXPECT_EQ(decrypted.status, 0);
    // The source has a line break and indentation after the root's name, where one blank is
    // expected here. The spelling of the attribute names is kept.
    EXPECT_EQ(decrypted.out.find("<AffiliateParameterOverrider s_GermanOrderSite="), 0u) << decrypted.out;
}

TEST_F(AffiliateToolTest, FailuresGiveOneLineReasonsAndStatusOne)
{
    Files.Write("broken",
                "<AffiliateParameterOverrider s_trackingid='x'><child/></AffiliateParameterOverrider>");
    Files.Write("wrongkey", "enc10MK7Xi9-VUr1eGaEi9-VUr1eGaE");
    const std::vector<std::vector<std::string>> commands = {
        {"show", Files.Path + "missing"},    {"show", Files.Path + "broken"},
        {"show", Files.Path + "wrongkey"},   {"encrypt", Files.Path + "broken"},
        {"encrypt", Files.Path + "missing"}, {"plain", Files.Path + "wrongkey"},
    };
    for (const auto& command : commands) {
        const ToolResult result = RunAndKeep(command);
        EXPECT_EQ(result.status, 1) << command[0] << " " << command[1];
        EXPECT_EQ(result.out, "");
        // Exactly one line feed means one complete line, even when the reason comes from deep
        // inside a document.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST_F(AffiliateToolTest, PlainPrintsOnlyADocumentThatLoads)
{
    // The first file is encrypted with another key. The second decrypts properly but has a
    // different root, so a successful decryption alone must not be enough for printing.
    Files.Write("otherkey", "enc10" + Cipher.Encrypt(Document, "another key of the same kind"));
    Files.Write("notaffiliate", "enc10" + Cipher.Encrypt("<Other s_trackingid='x' />",
                                                         std::string(ProductSettings::AffiliateKey())));
    for (const char* name : {"otherkey", "notaffiliate"}) {
        const ToolResult result = RunAndKeep({"plain", Files.Path + name});
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.out, "") << name;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

// A value or document may hold any byte; none of them may reach the terminal as a control.
TEST_F(AffiliateToolTest, ControlBytesAreWrittenEscaped)
{
    // On a terminal the first sequence would set the window title and the second clear the screen.
    // They have to appear as visible text such as \x1B.
    const std::string document = "<AffiliateParameterOverrider s_trackingid='\x1B]0;title\x07\x1B[2J\x7F' />";
    Files.Write("plain", document);
    Files.Write("affiliate",
                "enc10" + Cipher.Encrypt(document, std::string(ProductSettings::AffiliateKey())));

    const ToolResult shown = RunAndKeep({"show", Files.Path + "affiliate"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.out.find("trackingid=\\x1B]0;title\\x07\\x1B[2J\\x7F\n"), std::string::npos) << shown.out;
    for (const std::string name : {"plain", "affiliate"}) {
        const ToolResult plain = RunAndKeep({"plain", Files.Path + name});
        EXPECT_EQ(plain.status, 0) << name;
        // The expected output for the unencrypted file has one more blank before the line feed
        // than that for the encrypted one.
        EXPECT_EQ(plain.out,
                  "<AffiliateParameterOverrider s_trackingid='\\x1B]0;title\\x07\\x1B[2J\\x7F' />" +
                      std::string(name == "plain" ? " " : "") + "\n");
    }
}

TEST_F(AffiliateToolTest, ShowAndEncryptWarnAboutOrderSitesTheWizardWillNotOpen)
{
    // One of the three sites draws a warning. The capital HTTPS passes because the scheme's case
    // does not count, and the manual site has no scheme at all yet is not reported.
    Files.Write("affiliate",
                "<AffiliateParameterOverrider s_germanordersite='file:///etc/passwd' "
                "s_englishordersite='HTTPS://partner.example/' s_manualgermanordersite='partner.example' />");
    const ToolResult shown = RunAndKeep({"show", Files.Path + "affiliate"});
    EXPECT_NE(shown.out.find("germanordersite=file:///etc/passwd\n"), std::string::npos);
    const ToolResult encrypted = RunAndKeep({"encrypt", Files.Path + "affiliate"});
    EXPECT_EQ(encrypted.out.rfind("enc10", 0), 0u);
    for (const ToolResult& result : {shown, encrypted}) {
        EXPECT_EQ(result.status, 0);
        // Comparing the whole error text also proves that nothing else was reported. The warning
        // leaves the status at 0, and both commands still give their output.
        EXPECT_EQ(result.err,
                  Tool + ": warning: " + Files.Path +
                      "affiliate: germanordersite is not an http:// or https:// address; the wizard will "
                      "not open it\n");
    }
}

TEST_F(AffiliateToolTest, EncryptRefusesAnAlreadyEncryptedFile)
{
    Files.Write("plain", Document);
    Files.Write("affiliate", RunAndKeep({"encrypt", Files.Path + "plain"}).out);
    EXPECT_EQ(RunAndKeep({"encrypt", Files.Path + "affiliate"}).status, 1);
}

// The wizard and show read at most MaxDocumentFileBytes; a larger file is named with that reason.
TEST_F(AffiliateToolTest, AFileLargerThanTheWizardReadsIsNamedSo)
{
    const std::string document = "<AffiliateParameterOverrider s_trackingid='P-17' />";
    // Blanks fill the file to exactly the limit without changing the document. The next file is
    // one byte longer, so size is the sole difference between them.
    Files.Write("largest", document + std::string(MaxDocumentFileBytes - document.size(), ' '));
    EXPECT_EQ(RunAndKeep({"show", Files.Path + "largest"}).status, 0);

    Files.Write("large", document + std::string(MaxDocumentFileBytes + 1 - document.size(), ' '));
    for (const char* command : {"show", "encrypt", "plain"}) {
        const ToolResult result = RunAndKeep({command, Files.Path + "large"});
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_EQ(result.out, "") << command;
        // The text names 64 KiB in words, so a change to MaxDocumentFileBytes needs a change here
        // too.
        EXPECT_EQ(result.err,
                  Tool + ": " + Files.Path + "large: larger than 64 KiB, more than the wizard reads\n")
            << command;
    }
}

// Encrypting lengthens a document: encrypt writes only what the wizard and show can read back.
TEST_F(AffiliateToolTest, EncryptRefusesADocumentWhoseEncryptedFileWouldBeTooLarge)
{
    // Uses RunTool so that the search does not fill Results with large outputs. The two results
    // that matter are added after it.
    const auto encryptWithTrackingId = [this](std::size_t length) {
        Files.Write("plain",
                    "<AffiliateParameterOverrider s_trackingid='" + std::string(length, 'x') + "' />");
        return RunTool({"encrypt", Files.Path + "plain"});
    };
    // The longest tracking id whose encrypted file fits, found by bisection.
    std::size_t fits = 1;
    std::size_t tooLong = MaxDocumentFileBytes;
    // Establishes what the loop relies on: fits succeeds and tooLong fails. An id of
    // MaxDocumentFileBytes letters is certain to fail, as the document around it already exceeds
    // the limit.
    ASSERT_EQ(encryptWithTrackingId(fits).status, 0);
    ASSERT_EQ(encryptWithTrackingId(tooLong).status, 1);
    while (tooLong - fits > 1) {
        // With a gap above 1 the middle lies strictly between the ends, so each round narrows it:
        // 1 and 65536 give 32768. The result then replaces the end it agrees with, and the loop
        // stops with tooLong at fits + 1.
        const std::size_t middle = fits + (tooLong - fits) / 2;
        (encryptWithTrackingId(middle).status == 0 ? fits : tooLong) = middle;
    }

    const ToolResult refused = encryptWithTrackingId(tooLong);
    const ToolResult fitting = encryptWithTrackingId(fits);
    Results.insert(Results.end(), {refused, fitting});
    ASSERT_EQ(fitting.status, 0) << fitting.err;
    // One more letter may lengthen the encrypted file by several bytes, so the longest that fits
    // can end just below the limit. Without this lower bound, a tool refusing far too early would
    // pass.
    EXPECT_GT(fitting.out.size(), MaxDocumentFileBytes - 16);
    Files.Write("affiliate", fitting.out);
    const ToolResult shown = RunAndKeep({"show", Files.Path + "affiliate"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("trackingid=" + std::string(fits, 'x') + "\n"), std::string::npos);

    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    const std::string start = Tool + ": " + Files.Path + "plain: its encrypted form would have ";
    const std::string end = " bytes, larger than the 64 KiB that the wizard and show read\n";
    // rfind from position 0 can match at the start alone, which makes it a test for the prefix.
    ASSERT_EQ(refused.err.rfind(start, 0), 0u) << refused.err;
    // Leaves room for at least one character between the two parts, and keeps the unsigned
    // subtraction below from wrapping.
    ASSERT_GT(refused.err.size(), start.size() + end.size());
    EXPECT_EQ(refused.err.substr(refused.err.size() - end.size()), end);
    // stoul stops at the first character that is not a digit, so the words after the number do no
    // harm.
    const std::size_t bytes = std::stoul(refused.err.substr(start.size()));
    EXPECT_GT(bytes, MaxDocumentFileBytes);
}

TEST_F(AffiliateToolTest, HelpAndWrongCommandLines)
{
    const ToolResult help = RunAndKeep({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"encrypt PLAIN", "show FILE", "plain FILE", "trackingid", "enc10"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // No command, an unknown command and a missing file name all count as wrong usage, kept apart
    // from the status 1 of a refused file.
    EXPECT_EQ(RunAndKeep({}).status, 2);
    EXPECT_EQ(RunAndKeep({"decrypt", "x"}).status, 2);
    EXPECT_EQ(RunAndKeep({"show"}).status, 2);
}

} // namespace

// The vendor's registration-code program run on a real order: its environment and input
// reach it as data, and every way it can fail leaves a message and no code.
#include "RegistrationCodeProgram.h"

#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "ProductSettings.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;

// A full order with 22 keys, several of them empty. The names carry shell syntax that would create
// a file called "pwned" if a shell ever ran them. The address holds a backslash and an "n", two
// characters that stand for a line break. The literal is split after \x9e because the following
// "a" would count as another hexadecimal digit.
const std::string OrderCode = "BELMOTH-ORDER 3\n"
                              "product: Belmoth\n"
                              "licences: 2\n"
                              "total-eur: 25.00\n"
                              "total-usd: 24.90\n"
                              "payment: wire-transfer\n"
                              "delivery: email\n"
                              "order-id: T42\n"
                              "reference: RF18539007547034\n"
                              "language: en\n"
                              "date: 2024-05-17\n"
                              "first-name: $(touch pwned) `touch pwned`; touch pwned\n"
                              "last-name: O'Brien \"Molly\" | tee pwned & \xc5\x9e"
                              "ahin\n"
                              "address: 5 Main St\\nFlat 2\n"
                              "zip: 02826\n"
                              "city: \n"
                              "state: \n"
                              "country: \n"
                              "email: molly@example.org\n"
                              "phone: \n"
                              "fax: \n"
                              "comments: \n"
                              "info: ";

// An order's key as the program reads it from its environment: "$" and the variable's name,
// which starts with the product's short name.
const std::string Prefix(ProductSettings::EnvironmentPrefix);
// Takes the key already in capitals with underscores. The double quotes belong to the script:
// without them the shell would split the value at blanks and expand wildcards in it.
std::string Variable(const std::string& key)
{
    return "\"$" + Prefix + key + "\"";
}

// Writes a shell script into the folder and returns its path. The mode is needed because a file
// without the execute bit cannot be started. The folder must outlive the run.
std::string Program(const TTemporaryDirectory& folder, const std::string& name, const std::string& body)
{
    const std::string path = folder.Write(name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0700);
    return path;
}

TEST(RegistrationCodeProgram, TheOrderReachesTheProgramAsDataAndItsFirstLineIsTheCode)
{
    TTemporaryDirectory folder;
    // The program looks at nothing but its environment and input, and runs in the test's folder
    // so that anything the customer's name would run there shows as a file.
    const std::string program =
        Program(folder, "keygen",
                "cd \"$(dirname \"$0\")\" || exit 9\n"
                "printf '%s' " +
                    Variable("FIRST_NAME") + " > first-name\n" + "printf '%s' " + Variable("LAST_NAME") +
                    " > last-name\n" + "printf '%s' " + Variable("ADDRESS") + " > address\n" +
                    "printf '%s|%s|%s|%s' " + Variable("REFERENCE") + " " + Variable("LANGUAGE") + " " +
                    Variable("ORDER_ID") + " " + Variable("TOTAL_EUR") + " > keys\n" + "env | grep -c '^" +
                    Prefix + "' > count\n" +
                    "cat > input\n"
                    "printf '  BLM-2-ABCD-1234 \\r\\nsecond line\\n'\n");
    const TOrderRecord order = ReadOrderCode(OrderCode);
    // The order is handed over twice: parsed, for the variables, and as the original text, for
    // standard input.
    const TRegistrationCode code = RunRegistrationCodeProgram(program, order, OrderCode, 10s);
    EXPECT_EQ(code.Error, "");
    // Taken from "  BLM-2-ABCD-1234 \r": the blanks and the CR around the code are removed, and
    // the second line is ignored.
    EXPECT_EQ(code.Code, "BLM-2-ABCD-1234");
    EXPECT_EQ(FileBytes(folder.Path + "first-name"), "$(touch pwned) `touch pwned`; touch pwned");
    EXPECT_EQ(FileBytes(folder.Path + "last-name"), "O'Brien \"Molly\" | tee pwned & \xc5\x9e"
                                                    "ahin");
    // In the variable the escape has become a real line break, while the input below still has the
    // text unchanged.
    EXPECT_EQ(FileBytes(folder.Path + "address"), "5 Main St\nFlat 2");
    EXPECT_EQ(FileBytes(folder.Path + "keys"), "RF18539007547034|en|T42|25.00");
    // Counts the lines of the environment that begin with the prefix, one for each of the 22 keys,
    // so empty values are passed as well. The second line of the address does not begin with it
    // and adds nothing.
    EXPECT_EQ(FileBytes(folder.Path + "count"), "22\n");
    EXPECT_EQ(FileBytes(folder.Path + "input"), OrderCode);
    EXPECT_FALSE(std::filesystem::exists(folder.Path + "pwned"));
}

TEST(RegistrationCodeProgram, VariableNamesAreTheKeysInCapitals)
{
    EXPECT_EQ(OrderVariableName("reference"), Prefix + "REFERENCE");
    EXPECT_EQ(OrderVariableName("first-name"), Prefix + "FIRST_NAME");
    EXPECT_EQ(OrderVariableName("total-eur"), Prefix + "TOTAL_EUR");
}

TEST(RegistrationCodeProgram, AnOldVariableOfTheSameNameIsReplacedAndTheRestOfTheEnvironmentKept)
{
    TTemporaryDirectory folder;
    TEnvironmentOverride environment;
    // Sets the variable in the test's own environment, which the program inherits. If the old
    // entry were passed along beside the new one, it would be up to the shell which of them
    // counts.
    environment.Set(Prefix + "REFERENCE", "RF00STALE");
    // ${PATH:+path} gives the word "path" if PATH is set and not empty, so the test need not know
    // its value.
    const std::string program =
        Program(folder, "keygen", "echo \"$" + Prefix + "REFERENCE ${PATH:+path}\"\n");
    const TRegistrationCode code =
        RunRegistrationCodeProgram(program, ReadOrderCode(OrderCode), OrderCode, 10s);
    EXPECT_EQ(code.Code, "RF18539007547034 path");
}

// Name is also the script's file name. Error is the part of the message that follows the program's
// path.
struct TFailureCase {
    const char* Name;
    std::string Body;
    std::string Error;
};

TEST(RegistrationCodeProgram, EveryFailureIsNamedAndGivesNoCode)
{
    TTemporaryDirectory folder;
    // Several scripts print CODE before they fail, to show that output from a failed run is
    // dropped. A blank first line counts as no code even when the second has one. The octal
    // escapes are single bytes: \377 occurs nowhere in UTF-8, and \302\205 is U+0085. 65537 is one
    // byte more than 64 * 1024.
    const TFailureCase cases[] = {
        {"fails", "echo CODE\necho 'no licence left' >&2\nexit 3\n", "failed (exit status 3)"},
        {"killed", "echo CODE\nkill -9 $$\n", "failed (signal 9)"},
        {"silent", "exit 0\n", "printed no registration code"},
        {"blank-first-line", "printf '  \\nCODE\\n'\n", "printed no registration code"},
        {"control-characters", "printf 'CO\\033[2JDE\\n'\n",
         "printed a registration code that is no text (control characters or not UTF-8)"},
        {"not-utf8", "printf 'CODE\\377\\n'\n",
         "printed a registration code that is no text (control characters or not UTF-8)"},
        // NEL, a C1 control, and a line separator: control characters beyond ASCII.
        {"next-line", "printf 'CO\\302\\205DE\\n'\n",
         "printed a registration code that is no text (control characters or not UTF-8)"},
        {"c1-control", "printf 'CO\\302\\233DE\\n'\n",
         "printed a registration code that is no text (control characters or not UTF-8)"},
        {"line-separator", "printf 'CO\\342\\200\\250DE\\n'\n",
         "printed a registration code that is no text (control characters or not UTF-8)"},
        // A first line past the output kept would otherwise be cut and mailed.
        {"endless-line", "head -c 70000 /dev/zero | tr '\\0' x\necho\n",
         "printed a first line longer than 64 KiB"},
        {"line-one-byte-too-long", "head -c 65537 /dev/zero | tr '\\0' x\n",
         "printed a first line longer than 64 KiB"},
        {"slow", "sleep 5\necho CODE\n", "did not finish within 1 seconds and was stopped"},
        // What it started is stopped with it, even when that holds its output open.
        {"slow-child", "sleep 5 &\nsleep 5\necho CODE\n", "did not finish within 1 seconds and was stopped"},
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string program = Program(folder, c.Name, c.Body);
        // The limit of one second is well below the five the slow scripts sleep and leaves the
        // others time to end by themselves.
        const TRegistrationCode code =
            RunRegistrationCodeProgram(program, ReadOrderCode(OrderCode), OrderCode, 1s);
        EXPECT_EQ(code.Code, "");
        EXPECT_EQ(code.Error, program + " " + c.Error);
    }
    const std::string missing = folder.Path + "no-such-program";
    EXPECT_EQ(RunRegistrationCodeProgram(missing, ReadOrderCode(OrderCode), OrderCode, 1s).Error,
              missing + " cannot be started: No such file or directory");
}

TEST(RegistrationCodeProgram, AProgramThatEndsIsDoneThoughWhatItStartedStillHoldsItsOutput)
{
    TTemporaryDirectory folder;
    // The background sleep inherits the output and holds it open for three seconds, longer than
    // the limit of two. Waiting for the end of the output would therefore time out, so the end of
    // the program itself has to decide.
    const std::string program = Program(folder, "keygen", "sleep 3 &\necho CODE\n");
    const TRegistrationCode code =
        RunRegistrationCodeProgram(program, ReadOrderCode(OrderCode), OrderCode, 2s);
    EXPECT_EQ(code.Error, "");
    EXPECT_EQ(code.Code, "CODE");
}

TEST(RegistrationCodeProgram, AProgramThatReadsNoInputOrWritesMuchStillGivesItsCode)
{
    TTemporaryDirectory folder;
    // One MiB is more than a pipe usually buffers, and the program exits without reading it.
    // Writing the input must neither block for good nor let the broken pipe's signal end the test.
    const std::string large(1 << 20, 'x');
    const std::string ignoring = Program(folder, "ignoring", "echo CODE\n");
    EXPECT_EQ(RunRegistrationCodeProgram(ignoring, ReadOrderCode(OrderCode), large, 10s).Code, "CODE");
    // Output past the part that is kept still has to be read, or the program would block on a full
    // pipe and run into the time limit.
    const std::string talkative = Program(folder, "talkative", "echo CODE\nhead -c 1000000 /dev/zero\n");
    EXPECT_EQ(RunRegistrationCodeProgram(talkative, ReadOrderCode(OrderCode), OrderCode, 10s).Code, "CODE");
    // A first line of the longest length taken is the code whole, whether a line end follows.
    const std::string longest(64 * 1024, 'x');
    for (const char* rest : {"", "\\nmore\\n"}) {
        SCOPED_TRACE(rest);
        // Writes exactly 64 * 1024 = 65536 bytes, one less than the shortest line refused above.
        // The first round ends the output there, the second goes on with a line end and another
        // line.
        const std::string wide = Program(
            folder, "wide", "head -c 65536 /dev/zero | tr '\\0' x\nprintf '" + std::string(rest) + "'\n");
        EXPECT_EQ(RunRegistrationCodeProgram(wide, ReadOrderCode(OrderCode), OrderCode, 10s).Code, longest);
    }
}

} // namespace

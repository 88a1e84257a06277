#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The exit statuses every command shares.
constexpr int Success = 0;
// A file could not be read or written, or the book refused the change; what could be done is.
constexpr int Failure = 1;
constexpr int WrongCommandLine = 2;

// One option of a command, as its table declares it: a flag, a value or a value that may be
// given again, written where the command keeps it once the command line is read.
struct TOption {
    // Without the dashes: "book" for --book.
    std::string Name;
    std::string Help;
    // What follows the option ("FILE"), and how a missing one is named ("file"); empty for a flag.
    std::string ValueName;
    std::string ValueNoun;
    bool* Flag = nullptr;
    std::string* Value = nullptr;
    std::vector<std::string>* Values = nullptr;
    // An option the command knows only to refuse it, with the reason.
    std::string Refusal;
};

TOption FlagOption(std::string name, std::string help, bool& flag);
TOption ValueOption(std::string name, std::string valueName, std::string valueNoun, std::string help,
                    std::string& value);
TOption RepeatedOption(std::string name, std::string valueName, std::string valueNoun, std::string help,
                       std::vector<std::string>& values);
TOption RefusedOption(std::string name, std::string refusal);

// What a command's usage says of it.
struct TCommandSyntax {
    std::string Command;
    // What follows the command's name in the tool's usage, wrapped where it is long.
    std::string Synopsis;
    std::string Summary;
};

// What starts each of the tool's own messages: its installed name and ": ".
std::string MessagePrefix();

// The tool's own message on err: the prefix, then the text on one line (as names are shown).
void SayFailure(std::ostream& err, const std::string& text);

// The tool's usage: every command's synopsis, then what the tool does.
std::string ToolUsage();
// One command's usage: its synopsis, what it does and its options.
std::string CommandUsage(const TCommandSyntax& syntax, const std::vector<TOption>& options);

// Reads a command's arguments (those after its name) into its options and the names between
// them. Returns the exit status when the command is not to run: 0 after its usage for
// --help, 2 after the reason and the tool's usage for a wrong command line.
std::optional<int> ReadCommandLine(const TCommandSyntax& syntax, const std::vector<TOption>& options,
                                   const std::vector<std::string>& arguments, std::vector<std::string>& names,
                                   std::ostream& out, std::ostream& err);

// Refuses a command line that the options allow but the command cannot run: the reason on
// one line, then the tool's usage. Returns 2.
int RefuseCommandLine(const std::string& reason, std::ostream& err);

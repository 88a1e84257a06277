#include "CommandLine.h"

#include "CommandList.h"
#include "PathText.h"
#include "ProductSettings.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>

namespace {

const char* const ToolSummary =
    "Reads the order codes of scanned order letters (PDF files and images) and writes\n"
    "one record an order as CSV, or as JSON lines with --json. match also marks\n"
    "the orders that the bank statements in camt.053 show paid. add keeps the\n"
    "letters' orders in the order book, pay takes statements into it, and list\n"
    "writes the book's orders with their payments; ship sends the paid orders'\n"
    "registration codes by e-mail; remind reminds who has not paid. envelope, assign\n"
    "and settle record the vendor's word on payments the statements cannot settle,\n"
    "cancel and correct on an order. export and erase answer a customer's request\n"
    "for their data, backup and restore copy the book. COMMAND --help says more of each.\n";

const std::string Program(ProductSettings::IntakeCommand);

// Arguments are bytes (a file's name need not be UTF-8): they pass through the parser as
// Latin-1, one character a byte, and come back unchanged.
QString ArgumentText(const std::string& argument)
{
    return QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()));
}

std::string ArgumentBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

const TOption* FindOption(const std::vector<TOption>& options, const std::string& name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const TOption& option) { return option.Name == name; });
    return found == options.end() ? nullptr : &*found;
}

bool TakesValue(const TOption& option)
{
    return !option.ValueName.empty();
}

std::string NeedsValue(const TOption& option)
{
    return "--" + option.Name + " needs a " + option.ValueNoun + " after it";
}

// The first argument, left to right, that makes the command line wrong, and why: an option the
// command does not have or refuses, or one without its value (an empty value names no file and
// would silently mean the default). The parser's own texts would name neither the argument as
// given nor the value expected.
std::string FirstWrongArgument(const std::vector<std::string>& arguments, const std::vector<TOption>& options)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--")
            break;
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        const std::size_t equals = argument.find('=');
        const bool longForm = argument[1] == '-';
        const std::string name =
            longForm ? argument.substr(2, equals == std::string::npos ? equals : equals - 2) : "";
        const TOption* option = longForm ? FindOption(options, name) : nullptr;
        if (!option)
            return "unknown option \"" + argument + "\"";
        if (!option->Refusal.empty())
            return option->Refusal;
        if (!TakesValue(*option) && equals != std::string::npos)
            return "--" + option->Name + " takes no value";
        if (!TakesValue(*option))
            continue;
        if (equals != std::string::npos) {
            if (equals + 1 == argument.size())
                return NeedsValue(*option);
            continue;
        }
        if (i + 1 == arguments.size() || arguments[i + 1].empty())
            return NeedsValue(*option);
        ++i;
    }
    return "";
}

TOption ValueOf(std::string name, std::string valueName, std::string valueNoun, std::string help)
{
    TOption option;
    option.Name = std::move(name);
    option.Help = std::move(help);
    option.ValueName = std::move(valueName);
    option.ValueNoun = std::move(valueNoun);
    return option;
}

} // namespace

TOption FlagOption(std::string name, std::string help, bool& flag)
{
    TOption option;
    option.Name = std::move(name);
    option.Help = std::move(help);
    option.Flag = &flag;
    return option;
}

TOption ValueOption(std::string name, std::string valueName, std::string valueNoun, std::string help,
                    std::string& value)
{
    TOption option = ValueOf(std::move(name), std::move(valueName), std::move(valueNoun), std::move(help));
    option.Value = &value;
    return option;
}

TOption RepeatedOption(std::string name, std::string valueName, std::string valueNoun, std::string help,
                       std::vector<std::string>& values)
{
    TOption option = ValueOf(std::move(name), std::move(valueName), std::move(valueNoun), std::move(help));
    option.Values = &values;
    return option;
}

TOption RefusedOption(std::string name, std::string refusal)
{
    TOption option;
    option.Name = std::move(name);
    option.Refusal = std::move(refusal);
    return option;
}

std::string MessagePrefix()
{
    return Program + ": ";
}

void SayFailure(std::ostream& err, const std::string& text)
{
    err << MessagePrefix() << ReadablePath(text) << "\n";
}

std::string ToolUsage()
{
    std::string usage;
    for (const TCommandEntry& command : Commands())
        usage += (usage.empty() ? "Usage: " : "       ") + Program + " " + command.Syntax.Synopsis + "\n";
    return usage + ToolSummary;
}

std::string CommandUsage(const TCommandSyntax& syntax, const std::vector<TOption>& options)
{
    std::string usage = "Usage: " + Program + " " + syntax.Synopsis + "\n" + syntax.Summary;
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t widest = 0;
    for (const TOption& option : options) {
        if (!option.Refusal.empty())
            continue;
        std::string form = "  --" + option.Name + (TakesValue(option) ? " " + option.ValueName : "");
        widest = std::max(widest, form.size());
        lines.emplace_back(std::move(form), option.Help);
    }
    if (!lines.empty())
        usage += "Options:\n";
    for (const auto& [form, help] : lines)
        usage += form + std::string(widest + 2 - form.size(), ' ') + help + "\n";
    return usage;
}

std::optional<int> ReadCommandLine(const TCommandSyntax& syntax, const std::vector<TOption>& options,
                                   const std::vector<std::string>& arguments, std::vector<std::string>& names,
                                   std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << CommandUsage(syntax, options);
        return Success;
    }
    QCommandLineParser parser;
    for (const TOption& option : options)
        parser.addOption(
            TakesValue(option) || !option.Refusal.empty()
                ? QCommandLineOption(ArgumentText(option.Name), QString(), QStringLiteral("value"))
                : QCommandLineOption(ArgumentText(option.Name)));
    // The parser takes its first argument for the program's name.
    QStringList texts = {ArgumentText(Program)};
    for (const std::string& argument : arguments)
        texts << ArgumentText(argument);
    // A wrong argument stops the run before any option is taken; the first one in the line is named.
    if (const std::string wrong = FirstWrongArgument(arguments, options); !wrong.empty())
        return RefuseCommandLine(wrong, err);
    if (!parser.parse(texts))
        return RefuseCommandLine(ArgumentBytes(parser.errorText()), err);
    for (const TOption& option : options) {
        const QString name = ArgumentText(option.Name);
        if (option.Flag)
            *option.Flag = parser.isSet(name);
        if (option.Value && parser.isSet(name))
            *option.Value = ArgumentBytes(parser.values(name).constLast());
        if (option.Values)
            for (const QString& value : parser.values(name))
                option.Values->push_back(ArgumentBytes(value));
    }
    for (const QString& name : parser.positionalArguments())
        names.push_back(ArgumentBytes(name));
    return std::nullopt;
}

int RefuseCommandLine(const std::string& reason, std::ostream& err)
{
    err << MessagePrefix() << ReadablePath(reason) << "\n" << ToolUsage();
    return WrongCommandLine;
}

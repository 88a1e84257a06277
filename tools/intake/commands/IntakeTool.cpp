#include "IntakeTool.h"

#include "CommandList.h"

#include <algorithm>

namespace {

// "scan, match, ... or settle"
std::string CommandNames()
{
    std::string names;
    for (std::size_t i = 0; i < Commands().size(); ++i)
        names += (i == 0 ? "" : i + 1 == Commands().size() ? " or " : ", ") + Commands()[i].Syntax.Command;
    return names;
}

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               bool showProgress)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << ToolUsage();
        return Success;
    }
    if (arguments.empty())
        return RefuseCommandLine("no command: " + CommandNames(), err);
    const auto command = std::find_if(Commands().begin(), Commands().end(), [&](const TCommandEntry& known) {
        return known.Syntax.Command == arguments[0];
    });
    if (command == Commands().end())
        return RefuseCommandLine("unknown command \"" + arguments[0] + "\": " + CommandNames(), err);
    return command->Run({arguments.begin() + 1, arguments.end()}, out, err, showProgress);
}

// Records lost on a full disk or a closed pipe would pass for a complete list: a run whose
// output or messages could not all be written fails, said on standard error while that works.
bool OutputWritten(std::ostream& out, std::ostream& err)
{
    if (!out.flush())
        err << MessagePrefix() << "standard output cannot be written; what it shows is incomplete\n";
    return static_cast<bool>(out) && static_cast<bool>(err.flush());
}

} // namespace

const std::vector<TCommandEntry>& Commands()
{
    static const std::vector<TCommandEntry> commands = {
        {ScanSyntax, RunScan},     {MatchSyntax, RunMatch},       {AddSyntax, RunAdd},
        {PaySyntax, RunPay},       {ListSyntax, RunList},         {ShipSyntax, RunShip},
        {RemindSyntax, RunRemind}, {EnvelopeSyntax, RunEnvelope}, {AssignSyntax, RunAssign},
        {SettleSyntax, RunSettle}, {CancelSyntax, RunCancel},     {CorrectSyntax, RunCorrect},
        {ReportSyntax, RunReport}, {ExportSyntax, RunExport},     {EraseSyntax, RunErase},
        {BackupSyntax, RunBackup}, {RestoreSyntax, RunRestore}};
    return commands;
}

int RunIntakeTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  bool showProgress)
{
    const int status = RunCommand(arguments, out, err, showProgress);
    return OutputWritten(out, err) || status != Success ? status : Failure;
}

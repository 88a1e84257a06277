#pragma once

#include "CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

// A command's arguments are those after its name.
using TCommandMain = int (*)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                             bool showProgress);

struct TCommandEntry {
    TCommandSyntax Syntax;
    TCommandMain Run;
};

// Every command, in the order the usage names them.
const std::vector<TCommandEntry>& Commands();

// Each command in a file of its own.
extern const TCommandSyntax ScanSyntax;
extern const TCommandSyntax MatchSyntax;
extern const TCommandSyntax AddSyntax;
extern const TCommandSyntax PaySyntax;
extern const TCommandSyntax ListSyntax;
extern const TCommandSyntax ShipSyntax;
extern const TCommandSyntax RemindSyntax;
extern const TCommandSyntax CancelSyntax;
extern const TCommandSyntax CorrectSyntax;
extern const TCommandSyntax EnvelopeSyntax;
extern const TCommandSyntax AssignSyntax;
extern const TCommandSyntax SettleSyntax;
extern const TCommandSyntax ReportSyntax;
extern const TCommandSyntax ExportSyntax;
extern const TCommandSyntax EraseSyntax;
extern const TCommandSyntax BackupSyntax;
extern const TCommandSyntax RestoreSyntax;
int RunScan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
            bool showProgress);
int RunMatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
             bool showProgress);
int RunAdd(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           bool showProgress);
int RunPay(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           bool showProgress);
int RunList(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
            bool showProgress);
int RunShip(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
            bool showProgress);
int RunRemind(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool showProgress);
int RunCancel(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool showProgress);
int RunCorrect(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               bool showProgress);
int RunEnvelope(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                bool showProgress);
int RunAssign(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool showProgress);
int RunSettle(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool showProgress);
int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool showProgress);
int RunExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool showProgress);
int RunErase(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
             bool showProgress);
int RunBackup(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool showProgress);
int RunRestore(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               bool showProgress);

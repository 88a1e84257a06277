#pragma once

// A fixture for the commands on one order book in a folder of its own, with a mail program that
// keeps every message it is handed in sent.log.
#include "BookLetters.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

class TBookCommands : public ::testing::Test {
protected:
    TBookCommands()
    {
        Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat >> " + Folder.Path + "sent.log\n"));
    }

    // The command with --book after its name.
    TRun Book(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        return Intake(arguments);
    }

    // The orders' records as list gives them.
    std::vector<QJsonObject> Listed(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments = {"list", "--json"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const TRun run = Book(arguments);
        EXPECT_EQ(run.Status, 0) << run.Err;
        return JsonLines(run.Out);
    }

    // What the file in the folder holds; empty when there is none.
    std::string Log(const char* name) const { return StandInLog(Folder, name); }

    TTemporaryDirectory Folder;
    TEnvironmentOverride Environment;
    std::string BookPath = Folder.Path + "orders.sqlite";
};

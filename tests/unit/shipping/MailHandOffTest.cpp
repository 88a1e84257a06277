// The hand-off to the system's mail interface, with a stand-in for it written by the test.
#include "MailHandOff.h"

#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "ProductSettings.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::string Message = "From: sales@example.org\r\nTo: a@example.org\r\nSubject: x\r\n\r\n.\r\nline\r\n";

TEST(MailHandOff, TheMessageGoesToTheRecipientFromTheSalesAddressThroughTheProgramSendmailNames)
{
    TTemporaryDirectory folder;
    TEnvironmentOverride environment;
    const std::string program =
        folder.Write("sendmail", "#!/bin/sh\n"
                                 "printf '%s|' \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                                 "cat > \"$(dirname \"$0\")/message\"\n");
    chmod(program.c_str(), 0700);
    environment.Set("SENDMAIL", program);
    // A recipient that looks like an option stays the recipient.
    EXPECT_EQ(SendMail(Message, "-oQ.x@example.org").Error, "");
    EXPECT_EQ(FileBytes(folder.Path + "arguments"),
              "-oi|-f|" + std::string(ProductSettings::SalesEmail) + "|--|-oQ.x@example.org|");
    EXPECT_EQ(FileBytes(folder.Path + "message"), Message);
}

TEST(MailHandOff, ARefusedMessageOrAMissingProgramIsNamed)
{
    TTemporaryDirectory folder;
    TEnvironmentOverride environment;
    const std::string refusing = folder.Write("refusing", "#!/bin/sh\ncat > /dev/null\nexit 75\n");
    chmod(refusing.c_str(), 0700);
    environment.Set("SENDMAIL", refusing);
    EXPECT_EQ(SendMail(Message, "a@example.org").Error, refusing + " refused the message (exit status 75)");
    // A name with blanks is one program's name, never a command line.
    const std::string missing = folder.Path + "sendmail -f x";
    environment.Set("SENDMAIL", missing);
    EXPECT_EQ(SendMail(Message, "a@example.org").Error,
              missing + " cannot be started: No such file or directory");
}

} // namespace

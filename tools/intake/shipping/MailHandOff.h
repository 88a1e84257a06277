#pragma once

#include <chrono>
#include <string>

// Hands a message to the system's mail interface, "sendmail -oi -f <sales address> --
// <recipient>": the envelope's sender is the vendor's sales address, so that bounces reach the
// vendor, its recipient the one address given (never what the mail system would read from the
// headers), and a line holding a single "." does not end it. The program is
// /usr/sbin/sendmail, or the one the environment variable SENDMAIL names (a path, or a name
// looked up in PATH; no arguments, no shell). Its error output is the vendor's to read. The
// message is taken when the program read all of it and ended with exit status 0.

constexpr std::chrono::seconds MailHandOffLimit{60};

struct TMailHandOff {
    // Empty when the program took the message, else why not.
    std::string Error;
    // The program was stopped past its time: it may have sent what it had read.
    bool MayHaveBeenSent = false;
    // The program could not be started at all: no message of the run will go.
    bool NotStarted = false;
};

// The recipient is one plain address in ASCII (MailRecipient.h).
TMailHandOff SendMail(const std::string& message, const std::string& recipient);

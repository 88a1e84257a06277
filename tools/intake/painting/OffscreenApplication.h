#pragma once

#include <QGuiApplication>

#include <string>

// Qt draws text only in a QGuiApplication. The intake is a command-line tool that runs on a
// server as well: its application is always the offscreen platform's, whatever display or
// QT_QPA_PLATFORM the vendor's session has, and it never reads Qt's options from the tool's
// command line, whose arguments are the tool's own.
class TOffscreenApplication {
public:
    explicit TOffscreenApplication(const char* program);
    TOffscreenApplication(const TOffscreenApplication&) = delete;
    TOffscreenApplication& operator=(const TOffscreenApplication&) = delete;

private:
    std::string Program;
    std::string PlatformOption = "-platform";
    std::string Platform = "offscreen";
    int ArgumentCount = 3;
    char* Arguments[4];
    QGuiApplication Application;
};

// The tool's application is made in its main; a process that uses the post's sheets without
// it (a test calling the commands) gets one made here, once, and kept to the process's end.
// Painting in a process whose application cannot draw is a fault of the program.
void EnsurePaintingApplication();

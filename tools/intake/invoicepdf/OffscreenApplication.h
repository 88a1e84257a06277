#pragma once

#include <QGuiApplication>

#include <array>

// The Qt application of a command-line program that paints (invoices, for one): fonts and
// painting without a display, on the offscreen platform whatever the environment names, and
// without passing that choice on to the programs it starts. Qt is given the program's name
// alone: none of the program's own arguments is taken for one of Qt's options.
class TOffscreenApplication {
public:
    explicit TOffscreenApplication(char* programName);

private:
    std::array<char*, 4> Arguments;
    int ArgumentCount = 3;
    QGuiApplication Application;
};

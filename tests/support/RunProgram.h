#pragma once

#include <QString>
#include <QStringList>

// Runs a program to its end and returns what it wrote to standard output; raises
// std::runtime_error with its error output when it cannot start, times out or fails.
QString RunProgram(const QString& program, const QStringList& arguments);

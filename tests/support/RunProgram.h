#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a program to its end and returns what it wrote to standard output; raises
// std::runtime_error with its error output when it cannot start, times out or ends with an
// exit code other than 0 and acceptedExitCode.
QByteArray RunProgramForBytes(const QString& program, const QStringList& arguments, int acceptedExitCode = 0);

// The same, its output read as UTF-8.
QString RunProgram(const QString& program, const QStringList& arguments);

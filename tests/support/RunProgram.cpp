/*
 * Runs a program and blocks until it ends, for at most 60 seconds, turning a failure into an
 * exception that carries the command line and the program's error output.
 */
#include "RunProgram.h"

#include <QProcess>

#include <stdexcept>

QByteArray RunProgramForBytes(const QString& program, const QStringList& arguments, int acceptedExitCode)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program never started. The exit status comes before
    // the exit code because the code means nothing after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        (process.exitCode() != 0 && process.exitCode() != acceptedExitCode))
        throw std::runtime_error((program + " " + arguments.join(' ') +
                                  " failed: " + QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

QString RunProgram(const QString& program, const QStringList& arguments)
{
    return QString::fromUtf8(RunProgramForBytes(program, arguments));
}

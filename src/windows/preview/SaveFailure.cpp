/*
 * Maps the errno of a failed save to one customer sentence in German or English, in 1252: a full
 * disk is asked about first, then the known codes, and the rest get the system's text.
 */
#include "SaveFailure.h"

#include "ReplaceFile.h"
#include "Text1252.h"

#include <QString>

#include <cerrno>
#include <cstring>

std::string SaveFailureReason(int error, bool german)
{
    if (IsDiskFullError(error))
        return german ? Text1252FromUtf8("Auf dem Datenträger ist nicht genug Platz frei.")
                      : "There is not enough free space on the disk.";
    switch (error) {
    case EACCES:
    case EPERM:
        return german ? "Sie haben keine Berechtigung, in diesen Ordner zu schreiben."
                      : "You are not allowed to write to this folder.";
    case EROFS:
        return german ? Text1252FromUtf8("Der Datenträger ist schreibgeschützt.") : "The disk is read-only.";
    case ENOENT:
    case ENOTDIR:
        return german ? "Der Ordner existiert nicht." : "The folder does not exist.";
    case EISDIR:
        return german ? "Unter diesem Namen gibt es bereits einen Ordner." : "A folder of that name exists.";
    default:
        // strerror answers in the locale's language and encoding, whatever german says; the full
        // stop is added to match the other sentences.
        return FromQString(QString::fromLocal8Bit(std::strerror(error))) + ".";
    }
}

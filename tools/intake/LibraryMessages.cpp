#include "LibraryMessages.h"

#include <QtGlobal>

#include <tiffio.h>

namespace {

void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

void KeepLibraryMessagesOffStandardError()
{
    qInstallMessageHandler(DropQtMessage);
    // libtiff, loaded by Qt's TIFF plugin, writes to standard error unless its handlers are
    // cleared; the plugin reports the failure to the tool all the same.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

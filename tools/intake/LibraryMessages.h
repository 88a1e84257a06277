#pragma once

// Qt's image plugins, libtiff beneath them and the like write their complaints about a
// damaged file to standard error, where the tool promises one line of its own for each file
// it cannot read. Installed once at the start of the run, this keeps them silent.
void KeepLibraryMessagesOffStandardError();

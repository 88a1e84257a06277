#pragma once

#include <string>
#include <string_view>

// A file's path as the tool shows it (the source column, messages): the path's bytes where
// they are UTF-8, and every other byte as the Latin-1 character of that value, as scanners
// writing to old shares name their files, so that the output stays UTF-8 and the name
// readable. A control character (a line break, a tab) is shown as its picture (U+2400 to
// U+241F, DEL U+2421), and a C1 control (also a stray byte 0x80 to 0x9F) or a line or
// paragraph separator as U+FFFD, so that a message about the file stays on its one line and
// nothing in a name acts on a terminal.
std::string ReadablePath(std::string_view path);

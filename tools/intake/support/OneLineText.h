#pragma once

#include <string_view>

// Whether the text is valid UTF-8 on one line: no C0 control, DEL, C1 control or line break of
// any kind (a line or paragraph separator among them), which a reader might take for another
// line or never see.
bool IsOneLineText(std::string_view text);

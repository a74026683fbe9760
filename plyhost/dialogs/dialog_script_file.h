// Reading a dialog script file for `plyhost run --ui-script FILE`: its bytes (read once by
// the call, call_input_bytes.h), then its actions. A file that cannot be read is `FILE: cannot
// read the dialog script: REASON`, a refused script `FILE:LINE: MESSAGE`, both PlyhostError
// with exit status 2 and FILE as a message names it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/script/dialog_script.h"

namespace plyhost {

std::string ReadDialogScriptText(const std::string& path);
std::vector<ScriptAction> ParseDialogScriptFile(std::string_view text, const std::string& path);

}  // namespace plyhost

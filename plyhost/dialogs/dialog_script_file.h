// Reading a dialog script file for `plyhost run --ui-script FILE`. A file that cannot be
// read is `FILE: cannot read the dialog script: REASON`, a refused script `FILE:LINE:
// MESSAGE`, both PlyhostError with exit status 2 and FILE as a message names it.
#pragma once

#include <string>
#include <vector>

#include "ui/script/dialog_script.h"

namespace plyhost {

std::vector<ScriptAction> ReadDialogScript(const std::string& path);

}  // namespace plyhost

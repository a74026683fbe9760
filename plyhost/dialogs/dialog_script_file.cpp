#include "plyhost/dialogs/dialog_script_file.h"

#include <optional>

#include "plyhost/cli/commands.h"
#include "plyhost/cli/standard_input.h"
#include "base/files.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::vector<ScriptAction> ReadDialogScript(const std::string& path) {
  std::string reason;
  const std::optional<std::string> text =
      base::ReadWholeFile(ReadablePath(path), base::FileKinds::kAnyButFolder, &reason);
  if (!text) {
    throw PlyhostError(kExitBadInput,
                       scenefile::FileLabel(path) + ": cannot read the dialog script: " + reason);
  }
  try {
    return ParseDialogScript(*text);
  } catch (const DialogScriptError& refusal) {
    throw PlyhostError(kExitBadInput, scenefile::FileLabel(path) + ":" +
                                          std::to_string(refusal.line()) + ": " + refusal.message());
  }
}

}  // namespace plyhost

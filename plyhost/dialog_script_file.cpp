#include "plyhost/dialog_script_file.h"

#include <optional>

#include "plyhost/commands.h"
#include "plyhost/standard_input.h"
#include "platform/file_reader.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::vector<ScriptAction> ReadDialogScript(const std::string& path) {
  std::string reason;
  const std::optional<std::string> text =
      ReadWholeFile(ReadablePath(path), FileKinds::kAnyButFolder, &reason);
  if (!text) {
    throw PlyhostError(kExitBadInput,
                       minihost::FileLabel(path) + ": cannot read the dialog script: " + reason);
  }
  try {
    return ParseDialogScript(*text);
  } catch (const DialogScriptError& refusal) {
    throw PlyhostError(kExitBadInput, minihost::FileLabel(path) + ":" +
                                          std::to_string(refusal.line()) + ": " + refusal.message());
  }
}

}  // namespace plyhost

/*
 * Loads a dialog script's text and turns it into actions, with read errors and parse refusals both
 * reported as bad input under the file's label.
 */
#include "plyhost/dialogs/dialog_script_file.h"

#include <optional>

#include "plyhost/cli/commands.h"
#include "plyhost/cli/standard_input.h"
#include "base/files.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::string ReadDialogScriptText(const std::string& path) {
  std::string reason;
  // ReadablePath lets `-` stand for standard input here, while the message below labels the path
  // as given.
  std::optional<std::string> text =
      base::ReadWholeFile(ReadablePath(path), base::FileKinds::kAnyButFolder, &reason);
  if (!text) {
    throw PlyhostError(kExitBadInput,
                       scenefile::FileLabel(path) + ": cannot read the dialog script: " + reason);
  }
  return std::move(*text);
}

std::vector<ScriptAction> ParseDialogScriptFile(std::string_view text, const std::string& path) {
  try {
    return ParseDialogScript(text);
  } catch (const DialogScriptError& refusal) {
    // Only DialogScriptError is translated, adding the script's line number; other exceptions pass
    // through unchanged.
    throw PlyhostError(kExitBadInput, scenefile::FileLabel(path) + ":" +
                                          std::to_string(refusal.line()) + ": " + refusal.message());
  }
}

}  // namespace plyhost

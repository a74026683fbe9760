/*
 * Reads a dialog script and parses it in two separate steps, turning a failure of either into a
 * PlyhostError that names the file.
 */
#include "plyhost/dialog_script_file.h"

#include <optional>

#include "plyhost/commands.h"
#include "plyhost/standard_input.h"
#include "platform/file_reader.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::string ReadDialogScriptText(const std::string& path) {
  std::string reason;
  std::optional<std::string> text =
      ReadWholeFile(ReadablePath(path), FileKinds::kAnyButFolder, &reason);
  if (!text) {
    throw PlyhostError(kExitBadInput,
                       minihost::FileLabel(path) + ": cannot read the dialog script: " + reason);
  }
  // The move is needed: *text is not itself a local variable, so a plain return would copy the
  // string.
  return std::move(*text);
}

// `path` only labels the refusal; the text parsed is the one passed in.
std::vector<ScriptAction> ParseDialogScriptFile(std::string_view text, const std::string& path) {
  try {
    return ParseDialogScript(text);
  } catch (const DialogScriptError& refusal) {
    throw PlyhostError(kExitBadInput, minihost::FileLabel(path) + ":" +
                                          std::to_string(refusal.line()) + ": " + refusal.message());
  }
}

}  // namespace plyhost

/*
 * Reads the dialog script and the recipe, when the call names them, into memory, each stored under
 * its option so that Find can look it up.
 */
#include "plyhost/batch/call_input_bytes.h"

#include "plyhost/dialogs/dialog_script_file.h"
#include "plyhost/dialogs/recipe.h"

namespace plyhost {

// The pointer leads into files, so it must not be used after that vector changes.
const std::string* CallInputBytes::Find(std::string_view option) const {
  for (const InputBytes& file : files) {
    if (file.option == option) return &file.bytes;
  }
  return nullptr;
}

CallInputBytes ReadCallInputBytes(const RunOptions& options) {
  CallInputBytes inputs;
  if (options.uiScript) {
    inputs.files.push_back({std::string(kUiScriptOption), ReadDialogScriptText(*options.uiScript)});
  }
  if (options.recipe) {
    inputs.files.push_back({std::string(kRecipeOption), ReadRecipeText(*options.recipe)});
  }
  return inputs;
}

}  // namespace plyhost

/*
 * Reads the dialog script and the recipe, where the call names them, into memory under their
 * option names, so that later steps can look up the bytes by option.
 */
#include "plyhost/call_inputs.h"

#include "plyhost/dialog_script_file.h"
#include "plyhost/recipe.h"

namespace plyhost {

// The pointer is into files and lasts only while files is unchanged; null means the option was not
// given, not that its file was empty.
const std::string* CallInputs::Find(std::string_view option) const {
  for (const CallInput& file : files) {
    if (file.option == option) return &file.bytes;
  }
  return nullptr;
}

CallInputs ReadCallInputs(const RunOptions& options) {
  CallInputs inputs;
  if (options.uiScript) {
    inputs.files.push_back({std::string(kUiScriptOption), ReadDialogScriptText(*options.uiScript)});
  }
  if (options.recipe) {
    inputs.files.push_back({std::string(kRecipeOption), ReadRecipeText(*options.recipe)});
  }
  return inputs;
}

}  // namespace plyhost

/*
 * Gathers the files a call reads besides its scenes and refuses an output that is one of them.
 * Each input is kept with a description for the message and either a file identity or a mark for
 * standard input; the output is then compared by identity, not by the spelling of its path.
 */
#include "plyhost/batch/call_inputs.h"

#include "plyhost/cli/commands.h"
#include "plyhost/module/module.h"
#include "plyhost/save/output.h"
#include "base/files.h"
#include "base/library.h"
#include "plyhost/cli/standard_input.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kLanguageModuleExtension = ".lng";

}  // namespace

// The dot is looked for in the file name alone, so one in a folder name is left as it is: a.b/mod
// gives a.b/mod.lng. For dir/mod.dll the stem ends at 11 - 7 + 3 = 7, which keeps dir/mod.
std::string LanguageModuleOf(const std::string& module) {
  const std::string name = FileNameOf(module);
  const size_t dot = name.rfind('.');
  const size_t stemEnd =
      dot == std::string::npos ? module.size() : module.size() - name.size() + dot;
  return module.substr(0, stemEnd) + std::string(kLanguageModuleExtension);
}

namespace {

void Add(std::vector<CallInput>& inputs, std::string what, const std::string& path) {
  if (IsStandardInput(path)) {
    inputs.push_back(CallInput{std::move(what), std::nullopt, true});
    return;
  }
  std::optional<std::string> identity = base::IdentityText(path);
  // An input without an identity is left out, as there would be nothing to compare an output with.
  if (identity) inputs.push_back(CallInput{std::move(what), std::move(identity), false});
}

}  // namespace

std::vector<CallInput> CallInputsBesideScenes(const RunOptions& options) {
  std::vector<CallInput> inputs;
  if (options.recipe) Add(inputs, "the recipe (--recipe)", *options.recipe);
  if (options.uiScript) Add(inputs, "the dialog script (--ui-script)", *options.uiScript);
  std::optional<std::string> module = options.module;
  if (!module) {
    try {
      module = FindPlugInModule(std::nullopt);
    } catch (const PlyhostError&) {
      // No module installed: the items say so once they need it.
    }
  }
  if (module) {
    Add(inputs, options.module ? "the module (--module)" : "the module", *module);
    Add(inputs, "the module's language module", LanguageModuleOf(*module));
  }
  const std::vector<std::string> program = base::ProgramFiles();
  for (size_t i = 0; i < program.size(); ++i) {
    const std::string name = FileNameOf(program[i]);
    Add(inputs,
        i == 0 ? "the program itself (" + name + ")" : "a library of the program (" + name + ")",
        program[i]);
  }
  return inputs;
}

namespace {

const CallInput* InputAt(const std::string& output, const std::vector<CallInput>& inputs) {
  std::optional<std::string> identity;
  // The output's identity is looked up once at most, and just when a file input needs it. The
  // separate flag is needed because the lookup itself may give nothing.
  bool looked = false;
  for (const CallInput& input : inputs) {
    if (input.standardInput) {
      if (base::SameFileAsStandardInput(output)) return &input;
      continue;
    }
    if (!looked) {
      identity = base::IdentityText(output);
      looked = true;
    }
    // An output without an identity matches no file input, even though an empty optional would
    // equal another empty one.
    if (identity && identity == input.identity) return &input;
  }
  return nullptr;
}

}  // namespace

void RefuseCallInputAsOutput(const std::string& output, const std::vector<CallInput>& inputs) {
  const CallInput* input = InputAt(output, inputs);
  if (input == nullptr) return;
  throw PlyhostError(kExitBadInput, "output " + scenefile::FileLabel(output) + " is " + input->what +
                                        (input->standardInput ? " on standard input" : "") +
                                        ", which is never replaced");
}

}  // namespace plyhost

// Fuzzes ParseDialogScript: every input reads into actions or is refused with a
// DialogScriptError, and each action read, described as a script line, reads back as the
// same action (unless its text cannot be spelled in a script: one that needs quotes, for
// a blank or a final carriage return, and holds a quote).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/script/dialog_script.h"

namespace {

bool SameAction(const ScriptAction& a, const ScriptAction& b) {
  return a.kind == b.kind && a.id == b.id && a.number == b.number && a.text == b.text &&
         a.color == b.color;
}

bool Spellable(const std::string& text) {
  const bool needsQuotes = text.empty() || text.front() == '"' || text.back() == '\r' ||
                           text.find_first_of(" \t") != std::string::npos;
  return !needsQuotes || text.find('"') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptAction> actions;
  try {
    actions = ParseDialogScript(text);
  } catch (const DialogScriptError& error) {
    if (error.line() < 1) std::abort();
    return 0;
  }
  for (const ScriptAction& action : actions) {
    if (!Spellable(action.text)) continue;
    const std::vector<ScriptAction> again = ParseDialogScript(DescribeAction(action));
    if (again.size() != 1 || !SameAction(again[0], action)) std::abort();
  }
  return 0;
}

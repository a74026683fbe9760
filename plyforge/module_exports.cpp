/*
 * Answers the host's three plug-in calls for the module's one command, entry 0. The menu and
 * command calls make the module's own state current while they run and turn any exception into a
 * result of 0, so that none crosses the C interface into the host.
 */
#include <cstring>
#include <optional>
#include <string>

#include "plyforge/exports.h"
#include "plyforge/module_instance.h"
#include "command/resource_ids.h"
#include "ui/module_state.h"

namespace {

constexpr int kCommandEntry = 0;
constexpr int kMenuFourthValue = 3;
constexpr int kMenuFifthValue = 0;

// A copy of text in a buffer from the host's allocator; null when the allocation fails.
char* HostCopy(const std::string& text) {
  // One byte more than the text for the terminating null: 4 characters ask for 5 bytes.
  char* buffer = AllocString(text.size() + 1);
  if (buffer != nullptr) std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

}  // namespace

int PLYFORGE_CALL HxtLoadCommandEntry(int entry, int* out) {
  if (entry != kCommandEntry) return 0;
  if (out != nullptr) *out = 0;
  return 1;
}

int PLYFORGE_CALL HxtOnAddCommandMenu(void*, int entry, String* menuText, int* fourth,
                                      int* fifth) {
  try {
    ModuleStateScope moduleState(plyforge::PluginModuleState());
    const std::string text =
        LoadStringResource(plyforge::kMenuTextStringId).value_or(std::string());
    if (menuText != nullptr) {
      // The old text goes back through FreeString before the new one is adopted, as the string
      // object gives it up on Release.
      if (!menuText->IsNull()) FreeString(menuText->Release());
      menuText->Adopt(HostCopy(text));
    }
    if (fifth != nullptr) *fifth = kMenuFifthValue;
    if (fourth != nullptr) *fourth = kMenuFourthValue;
    // The outputs are filled in whatever the entry; just the result depends on it.
    return entry == kCommandEntry ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int PLYFORGE_CALL HxtOnCommand(HChor* chor, int entry) {
  try {
    ModuleStateScope moduleState(plyforge::PluginModuleState());
    if (entry != kCommandEntry || chor == nullptr) return 0;
    return plyforge::ThePluginApp().RunPassCommand(chor);
  } catch (...) {
    return 0;
  }
}

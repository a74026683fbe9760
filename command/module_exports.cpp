/*
 * Answers the host's load, menu and command calls for entry 0. The menu and command calls hold a
 * module state scope while they fetch the menu string or pass the choreography to the application
 * object; the load call needs none.
 */
#include <cstring>
#include <optional>
#include <string>

#include "command/exports.h"
#include "command/module_instance.h"
#include "command/resource_ids.h"
#include "platform/module_state.h"

namespace {

constexpr int COMMAND_ENTRY = 0;
constexpr int MENU_FOURTH_VALUE = 3;
constexpr int MENU_FIFTH_VALUE = 0;

// A copy of text in a buffer from the host's allocator; null when the allocation fails.
char* HostCopy(const std::string& text) {
  // One byte more than the text for its terminating zero: 5 characters take 6 bytes, an empty text
  // 1.
  char* buffer = AllocString(text.size() + 1);
  if (buffer != nullptr) std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

}  // namespace

int HxtLoadCommandEntry(int entry, int* out) {
  if (entry != COMMAND_ENTRY) return 0;
  if (out != nullptr) *out = 0;
  return 1;
}

int HxtOnAddCommandMenu(void*, int entry, String* menuText, int* fourth, int* fifth) {
  try {
    ModuleStateScope moduleState(plyforge::PluginModuleState());
    const std::string text =
        LoadStringResource(plyforge::MENU_TEXT_STRING_ID).value_or(std::string());
    // The string is loaded before the old buffer is freed, so a throw while loading leaves the
    // host's text untouched.
    if (menuText != nullptr) {
      if (!menuText->IsNull()) FreeString(menuText->Release());
      menuText->Adopt(HostCopy(text));
    }
    if (fifth != nullptr) *fifth = MENU_FIFTH_VALUE;
    if (fourth != nullptr) *fourth = MENU_FOURTH_VALUE;
    return entry == COMMAND_ENTRY ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int HxtOnCommand(HChor* chor, int entry) {
  try {
    // Declared inside the try, so a throw while entering the module state is caught too.
    ModuleStateScope moduleState(plyforge::PluginModuleState());
    if (entry != COMMAND_ENTRY || chor == nullptr) return 0;
    return plyforge::ThePluginApp().RunPassCommand(chor);
  } catch (...) {
    return 0;
  }
}

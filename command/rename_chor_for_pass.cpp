// The renaming works on the module's own copies of the texts the host hands out, so no
// allocation of the host's can turn a name into something else; only the suffix arrives
// as a host String. A null text (a null name, a suffix whose allocation failed) is the
// empty text, which every name contains: a null suffix renames nothing.
#include <string>
#include <string_view>

#include "command/chor_file_name.h"
#include "command/plugin_app.h"

namespace plyforge {
namespace {

std::string_view TextOf(const char* text) { return text == nullptr ? std::string_view() : text; }

}  // namespace

void PluginApp::RenameChorForPass(HChor* chor, String suffix) {
  if (chor == nullptr) return;
  const std::string name(TextOf(chor->GetName()));
  const std::string_view suffixText = TextOf(suffix.Get());
  if (name.find(suffixText) != std::string::npos) return;

  const std::string newName = name + std::string(suffixText);
  HFileInfoProperty* fileInfo = chor->GetFileInfo();
  HBoolProperty* embedded = fileInfo == nullptr ? nullptr : fileInfo->GetEmbedded();
  HStringProperty* fileName = fileInfo == nullptr ? nullptr : fileInfo->GetFileName();
  const bool isEmbedded = embedded != nullptr && embedded->GetValue() != 0;
  if (!isEmbedded && fileName != nullptr && fileName->GetValue() != nullptr) {
    fileName->SetValue(PassFileName(fileName->GetValue(), suffixText).c_str());
  }
  chor->SetName(newName.c_str());
}

}  // namespace plyforge

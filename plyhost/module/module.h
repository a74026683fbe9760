// The plug-in module as plyhost loads it: found by path, opened as code (base/library.h),
// and accepted only when all three exports resolve (none is called before that).
// LoadPlugInModule throws PlyhostError (exit status 1) naming the file and what is
// missing (anything but a regular file is refused before the loader opens it); the
// module is closed when the PlugInModule is destroyed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/library.h"
#include "host/plugin_contract.h"

namespace plyhost {

class PlugInModule {
 public:
  PlugInModule(base::Library library, std::string path, HxtLoadCommandEntryFunction loadCommandEntry,
               HxtOnAddCommandMenuFunction onAddCommandMenu, HxtOnCommandFunction onCommand);
  PlugInModule(const PlugInModule&) = delete;
  PlugInModule& operator=(const PlugInModule&) = delete;

  const std::string& Path() const { return path_; }
  int LoadCommandEntry(int entry, int* out) const { return loadCommandEntry_(entry, out); }
  int OnAddCommandMenu(int entry, String* menuText, int* fourth, int* fifth) const {
    return onAddCommandMenu_(nullptr, entry, menuText, fourth, fifth);
  }
  int OnCommand(HChor* chor, int entry) const { return onCommand_(chor, entry); }

 private:
  base::Library library_;
  std::string path_;
  HxtLoadCommandEntryFunction loadCommandEntry_;
  HxtOnAddCommandMenuFunction onAddCommandMenu_;
  HxtOnCommandFunction onCommand_;
};

// The module file to load: `requested` when given, else the first plyforge.hxt of
// InstalledFileCandidates (beside the program, the relative library folder, the install
// location). Throws PlyhostError (exit status 1) when none is given and none exists.
std::string FindPlugInModule(const std::optional<std::string>& requested);

std::unique_ptr<PlugInModule> LoadPlugInModule(const std::string& path);

}  // namespace plyhost

// The plug-in module as plyhost loads it: found by path, opened as code (module_library.h),
// and accepted only when all three exports resolve (none is called before that).
// LoadPlugInModule throws PlyhostError (exit status 1) naming the file and what is
// missing (anything but a regular file is refused before the loader opens it); the
// module is closed when the PlugInModule is destroyed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/scene.h"

namespace plyhost {

using LoadCommandEntryFn = int (*)(int entry, int* out);
using OnAddCommandMenuFn = int (*)(void* unused, int entry, String* menuText, int* fourth,
                                   int* fifth);
using OnCommandFn = int (*)(HChor* chor, int entry);

class PlugInModule {
 public:
  PlugInModule(void* handle, std::string path, LoadCommandEntryFn loadCommandEntry,
               OnAddCommandMenuFn onAddCommandMenu, OnCommandFn onCommand);
  ~PlugInModule();
  PlugInModule(const PlugInModule&) = delete;
  PlugInModule& operator=(const PlugInModule&) = delete;

  const std::string& Path() const { return path_; }
  int LoadCommandEntry(int entry, int* out) const { return loadCommandEntry_(entry, out); }
  int OnAddCommandMenu(int entry, String* menuText, int* fourth, int* fifth) const {
    return onAddCommandMenu_(nullptr, entry, menuText, fourth, fifth);
  }
  int OnCommand(HChor* chor, int entry) const { return onCommand_(chor, entry); }

 private:
  void* handle_;
  std::string path_;
  LoadCommandEntryFn loadCommandEntry_;
  OnAddCommandMenuFn onAddCommandMenu_;
  OnCommandFn onCommand_;
};

// The module file to load: `requested` when given, else the first plyforge.hxt of
// InstalledFileCandidates (beside the program, the relative library folder, the install
// location). Throws PlyhostError (exit status 1) when none is given and none exists.
std::string FindPlugInModule(const std::optional<std::string>& requested);

std::unique_ptr<PlugInModule> LoadPlugInModule(const std::string& path);

}  // namespace plyhost

// Module state: each module (the host, a plug-in) owns one ModuleState naming its
// application object, its instance and its resource chain. One state is current,
// process-wide; the host's default state is current until a ModuleStateScope switches.
// Resource lookups go through the current state's chain, first set holding the id wins.
// The chain does not own its sets: they must outlive the state (or stay loaded forever).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/api.h"
#include "ui/resource_set.h"
#include "ui/win_types.h"

class CWinApp;

class PLYUI_API ResourceChain {
 public:
  // A set in front of the others (a language module); REQUIRES: set is not null.
  void PushFront(const ResourceSet* set);
  // A set behind the others (the module's own resources); REQUIRES: set is not null.
  void PushBack(const ResourceSet* set);

  const DialogTemplate* FindDialog(int id) const;  // null when no set has it
  const std::string* FindString(int id) const;     // null when no set has it
  const std::vector<const ResourceSet*>& Sets() const { return sets_; }

 private:
  std::vector<const ResourceSet*> sets_;
};

struct PLYUI_API ModuleState {
  CWinApp* app = nullptr;
  HINSTANCE instance = nullptr;
  ResourceChain resources;
};

// The host's default state, current when no scope has switched.
PLYUI_API ModuleState& HostModuleState();
PLYUI_API ModuleState& CurrentModuleState();

// Makes a state current for its lifetime and restores the previous one on destruction,
// whatever way the scope is left.
class PLYUI_API ModuleStateScope {
 public:
  explicit ModuleStateScope(ModuleState& state);
  ~ModuleStateScope();
  ModuleStateScope(const ModuleStateScope&) = delete;
  ModuleStateScope& operator=(const ModuleStateScope&) = delete;

 private:
  ModuleState* previous_;
};

// Lookups through the current state's chain.
PLYUI_API const DialogTemplate* FindDialogTemplate(int id);
PLYUI_API std::optional<std::string> LoadStringResource(int id);

// Module start-up: records app and instance in state, runs app.InitInstance() with the
// state current (it may PushFront a language module), then puts ownResources (may be
// null) at the back of the chain. Returns InitInstance's result.
PLYUI_API bool StartModule(ModuleState& state, CWinApp& app, HINSTANCE instance,
                           const ResourceSet* ownResources);
// Module unload: runs app.ExitInstance() with the state current; returns its result
// (0 when the state has no application object).
PLYUI_API int StopModule(ModuleState& state);

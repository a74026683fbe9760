/*
 * Holds one process-wide pointer to the current module state and sends resource and application
 * lookups through it. ModuleStateScope swaps the pointer and puts the old one back, so nested
 * scopes must end in reverse order. StartModule and StopModule run the application's hooks inside
 * such a scope.
 */
#include "ui/module_state.h"

#include "ui/win_app.h"

namespace {

// Set up on first use, so it also works during static initialisation. The reference lets
// ModuleStateScope write the pointer.
ModuleState*& CurrentPointer() {
  static ModuleState* current = &HostModuleState();
  return current;
}

}  // namespace

// The set pushed last is searched first.
void ResourceChain::PushFront(const ResourceSet* set) { sets_.insert(sets_.begin(), set); }

void ResourceChain::PushBack(const ResourceSet* set) { sets_.push_back(set); }

const DialogTemplate* ResourceChain::FindDialog(int id) const {
  for (const ResourceSet* set : sets_) {
    if (const DialogTemplate* found = set->FindDialog(id)) return found;
  }
  return nullptr;
}

const std::string* ResourceChain::FindString(int id) const {
  for (const ResourceSet* set : sets_) {
    if (const std::string* found = set->FindString(id)) return found;
  }
  return nullptr;
}

ModuleState& HostModuleState() {
  static ModuleState host;
  return host;
}

ModuleState& CurrentModuleState() { return *CurrentPointer(); }

ModuleStateScope::ModuleStateScope(ModuleState& state) : previous_(CurrentPointer()) {
  CurrentPointer() = &state;
}

ModuleStateScope::~ModuleStateScope() { CurrentPointer() = previous_; }

const DialogTemplate* FindDialogTemplate(int id) {
  return CurrentModuleState().resources.FindDialog(id);
}

std::optional<std::string> LoadStringResource(int id) {
  const std::string* text = CurrentModuleState().resources.FindString(id);
  if (text == nullptr) return std::nullopt;
  return *text;
}

bool StartModule(ModuleState& state, CWinApp& app, HINSTANCE instance,
                 const ResourceSet* ownResources) {
  state.app = &app;
  state.instance = instance;
  bool started = false;
  {
    ModuleStateScope scope(state);
    started = app.InitInstance();
  }
  // Added only now, so it lies behind whatever InitInstance pushed, and lookups made there do not
  // reach it through this call. It is added even when InitInstance returned false.
  if (ownResources != nullptr) state.resources.PushBack(ownResources);
  return started;
}

int StopModule(ModuleState& state) {
  if (state.app == nullptr) return 0;
  ModuleStateScope scope(state);
  return state.app->ExitInstance();
}

CWinApp::CWinApp() = default;

CWinApp::~CWinApp() = default;

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return CurrentModuleState().app; }

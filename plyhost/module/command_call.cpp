/*
 * Runs one menu command of a loaded module on a scene and gathers what came of it into a
 * CommandOutcome. The overload that takes a main window and an entry does the work; the other two
 * supply a window or a headless backend and end up there. The caller's backend is wrapped in a
 * chain of watches, which are read once the module has returned. The main window, the backend and
 * the counters reach the module through shared host state, not as arguments.
 */
#include "plyhost/module/command_call.h"

#include <new>

#include "host/app.h"
#include "minihost/scene_data.h"
#include "plyhost/cli/commands.h"
#include "plyhost/dialogs/list_watch.h"
#include "plyhost/dialogs/pass_kind_watch.h"
#include "plyhost/dialogs/recipe_watch.h"
#include "scenefile/scene_file.h"
#include "ui/wnd.h"

namespace plyhost {
namespace {

constexpr int kCommandEntry = 0;

// The host's side of the dialog layer for the length of one command.
class HostUiScope {
 public:
  // The initializers read the old window and backend before the body replaces them, so the
  // destructor can put them back even when the command throws.
  HostUiScope(CWnd& mainWindow, UiBackend& backend)
      : previousWindow_(GetMainApplicationWnd()), previousBackend_(GetUiBackend()) {
    minihost::SetMainApplicationWnd(&mainWindow);
    SetUiBackend(&backend);
  }
  ~HostUiScope() {
    SetUiBackend(previousBackend_);
    minihost::SetMainApplicationWnd(previousWindow_);
  }
  HostUiScope(const HostUiScope&) = delete;
  HostUiScope& operator=(const HostUiScope&) = delete;

 private:
  CWnd* previousWindow_;
  UiBackend* previousBackend_;
};

}  // namespace

bool AsksSelectAll(const std::vector<ScriptAction>& actions) {
  for (const ScriptAction& action : actions) {
    if (action.kind == ScriptActionKind::kSelectAll) return true;
  }
  return false;
}

CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 UiBackend& dialogs, bool selectAllAsked) {
  CWnd mainWindow;
  return CallModuleCommand(module, scene, dialogs, mainWindow, kCommandEntry, selectAllAsked);
}

CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 UiBackend& dialogs, CWnd& mainWindow, int entry,
                                 bool selectAllAsked) {
  int entryValue = 0;
  // The module has to answer 1 for this entry before OnCommand is called with it; any other answer
  // ends in the exception.
  if (module.LoadCommandEntry(entry, &entryValue) != 1) {
    throw PlyhostError(kExitFailure, "the module " + scenefile::FileLabel(module.Path()) +
                                         (entry == kCommandEntry ? std::string(" offers no command")
                                                                 : " offers no command " + std::to_string(entry)));
  }

  // Each watch is built on the one before it, so the order of these declarations matters; the
  // dialog layer is given the outermost, watch.
  ListWatch list(dialogs);
  RecipeWatch settings(list, selectAllAsked);
  PassKindWatch watch(settings);
  CommandOutcome outcome;
  {
    HostUiScope ui(mainWindow, watch);
    // Cleared right before the command and copied right after it, so the counts cover this one
    // call.
    minihost::Counters() = {};
    outcome.result = module.OnCommand(scene.Chor(), entry);
    outcome.counters = minihost::Counters();
  }
  // The scene makes an attributes property's members when the module first asks for them;
  // a host call that ran out of memory doing so ended the command, whatever it returned.
  if (scene.Data().MembersRanOutOfMemory()) throw std::bad_alloc();
  outcome.chosenKind = watch.ChosenKind();
  outcome.userSettings = settings.Settings();
  outcome.listLines = list.Lines();
  return outcome;
}

CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 std::vector<ScriptAction> actions) {
  // This has to be read before the next line moves the actions away.
  const bool selectAll = AsksSelectAll(actions);
  HeadlessBackend headless(std::move(actions));
  CommandOutcome outcome =
      CallModuleCommand(module, scene, static_cast<UiBackend&>(headless), selectAll);
  outcome.failure = headless.Finish();
  return outcome;
}

}  // namespace plyhost

// The host window's model (window_model.h) kept by the program: one open scene, the module
// loaded as `plyhost run` loads it (module.h: the three exports looked up before any is
// called) and called as run calls it (command_call.h), the change list from the report's
// snapshot (property_snapshot.h), saves through run's atomic save (atomic_save.h), and
// undo as the canonical text of the scene before and after each command. A command that
// fails, or is cancelled, leaves the scene as it was and adds no undo step.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minihost/scene.h"
#include "plyhost/module/module.h"
#include "plyhost/window/recent_files.h"
#include "plyhost/window/window_model.h"

namespace plyhost {

class DocumentModel final : public WindowModel {
 public:
  // Loads the module (`module` or the installed one); a module that cannot be loaded is
  // ModuleProblem, and the menu is empty. The recent files are kept at recentFilesPath.
  DocumentModel(const std::optional<std::string>& module, std::string recentFilesPath);
  ~DocumentModel() override;

  bool HasDocument() const override { return scene_ != nullptr; }
  std::string Title() const override;
  bool Modified() const override;
  std::string DocumentPath() const override { return path_; }
  std::string Open(const std::string& path) override;
  std::string Revert() override;
  std::string SaveTarget() const override;
  std::string ProposedSavePath() const override;
  std::string SaveTo(const std::string& path, bool replace) override;
  const SceneOutline& Outline() const override { return outline_; }

  std::vector<std::string> MenuEntries() const override { return menu_; }
  std::string ModuleProblem() const override { return moduleProblem_; }
  CommandResult RunCommand(int entry, UiBackend& dialogs, CWnd& mainWindow) override;
  const std::vector<ChangeRow>& Changes() const override;
  std::string StatusText() const override { return status_; }

  bool CanUndo() const override { return position_ > 0; }
  bool CanRedo() const override { return position_ < steps_.size(); }
  std::string Undo() override;
  std::string Redo() override;

  std::vector<std::string> RecentFiles() const override { return recent_.Files(); }

 private:
  // One command's result: the scene's text before and after it.
  struct Step {
    std::string before;
    std::string after;
    std::string passWord;
    std::string suffix;
    std::vector<ChangeRow> changes;
  };
  struct Naming {
    std::optional<std::string> chor;
    std::optional<std::string> file;
    friend bool operator==(const Naming&, const Naming&) = default;
  };

  void LoadModule(const std::optional<std::string>& module);
  // Replaces the scene with one built from canonical text (undo, redo, a failed command).
  void Restore(const std::string& text);
  Naming NamingNow() const;

  std::unique_ptr<PlugInModule> module_;
  std::string moduleProblem_;
  std::vector<std::string> menu_;

  std::unique_ptr<minihost::Scene> scene_;
  std::string path_;
  SceneOutline outline_;
  Naming savedNaming_;          // the scene's names when opened or last saved
  std::vector<Step> steps_;
  size_t position_ = 0;         // steps_[0, position_) are applied
  std::optional<size_t> savedPosition_;  // where the file on disk is; none when undone past
  std::string status_;
  ::plyhost::RecentFiles recent_;
};

}  // namespace plyhost

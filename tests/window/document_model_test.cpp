// The window's model on its own, its dialogs answered by the headless backend: the name
// Save As proposes after each pass, undo and redo, a cancelled command, and saves that
// must not happen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/script/headless_backend.h"
#include "ui/win_types.h"
#include "ui/wnd.h"
#include "plyhost/dialogs/pass_actions.h"
#include "plyhost/module/pass_kinds.h"
#include "plyhost/cli/run_options.h"
#include "window_fixture.h"

namespace plyhost {
namespace {

namespace fs = std::filesystem;

// Runs DocumentModel with no host window on screen and checks what it reports and writes. Each
// test opens a scene, lets Run turn a pass word into scripted dialog answers for the model's
// command, then reads back paths, changes and status. Every step works on the state the one before
// it left, so the order of Open, Run, SaveTo, Undo and Redo is part of what is tested. Scene
// contents are compared by saving the model under different names and comparing the bytes of the
// files.
class DocumentModelTest : public WindowTest {
 protected:
  // The base class is constructed before the members, so folder_ can already be used here. The
  // recent-files list goes below that folder and stays apart from the user's own.
  DocumentModelTest() : model(BuiltPaths().module, (folder_ / "config" / "recent").string()) {}

  // word must be one that FindPassKind knows, since its result is dereferenced at once. The
  // answers are built anew for each call, so none carry over from one run to the next.
  CommandResult Run(const char* word) {
    RunOptions options;
    HeadlessBackend answers(PassActions(*FindPassKind(word), options));
    return model.RunCommand(0, answers, mainWindow);
  }

  DocumentModel model;
  CWnd mainWindow;
};

TEST_F(DocumentModelTest, SaveAsProposesTheStemWithTheSuffixesOfThePassesSinceOpenOrSave) {
  ASSERT_EQ(model.Open(robot_.string()), "");
  EXPECT_EQ(model.ProposedSavePath(), robot_.string());
  EXPECT_EQ(model.SaveTarget(), robot_.string());
  ASSERT_EQ(Run("shadow").kind, CommandResult::Kind::kDone);
  EXPECT_EQ(model.ProposedSavePath(), (folder_ / "robot_Shadow.json").string());
  EXPECT_EQ(model.SaveTarget(), "") << "the pass renamed the scene: Save acts as Save As";
  ASSERT_EQ(Run("dof").kind, CommandResult::Kind::kDone);
  EXPECT_EQ(model.ProposedSavePath(), (folder_ / "robot_Shadow_Dof.json").string());
  ASSERT_EQ(model.Undo(), "");
  EXPECT_EQ(model.ProposedSavePath(), (folder_ / "robot_Shadow.json").string());
  // Saving under the proposed name makes that file the document, so Save has a target again and
  // the collected suffixes start afresh.
  ASSERT_EQ(model.SaveTo(model.ProposedSavePath(), false), "");
  EXPECT_EQ(model.SaveTarget(), (folder_ / "robot_Shadow.json").string());
  ASSERT_EQ(model.Redo(), "");
  // The redone pass adds only its own suffix to the new stem: robot_Shadow plus _Dof, not
  // robot_Shadow_Shadow_Dof.
  EXPECT_EQ(model.ProposedSavePath(), (folder_ / "robot_Shadow_Dof.json").string());
  // The star marks unsaved changes; the file name is the last saved one, while the scene's name
  // carries both passes.
  EXPECT_EQ(model.Title(), "*robot_Shadow.json \u2014 Robot_Shadow_Dof");
}

// Attributes whose members the scene's file leaves to the loader: the pass makes and
// changes them, its change list names them, and undo and redo give back each state.
TEST_F(DocumentModelTest, UndoAndRedoGiveBackMembersTheLoaderLeftToBeMade) {
  const fs::path scene = folder_ / "materials.json";
  {
    std::ofstream out(scene);
    // The model M has no attributes here at all, and Surface is listed without members; both cases
    // must survive undo.
    out << R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "S", "children": [
      {"type": "model", "name": "M", "children": [{"type": "material", "name": "Mat", "children": [
        {"type": "container", "name": "C", "properties": [{"name": "Surface", "type": "attributes"}]}]}]}]}})";
  }
  ASSERT_EQ(model.Open(scene.string()), "");
  // The hand-written file is not laid out as the model writes it, so a save made before the pass
  // is the baseline for the bytes.
  ASSERT_EQ(model.SaveTo((folder_ / "opened.json").string(), false), "");
  ASSERT_EQ(Run("shadow").kind, CommandResult::Kind::kDone);
  std::vector<std::string> changed;
  for (const ChangeRow& row : model.Changes()) changed.push_back(row.name);
  EXPECT_EQ(changed, (std::vector<std::string>{"M.Attributes.DiffuseColor", "M.Attributes.AmbianceColor",
                                               "M.Attributes.SpecularColor", "C.Surface.DiffuseColor",
                                               "C.Surface.AmbianceColor", "C.Surface.SpecularColor"}));
  ASSERT_EQ(model.SaveTo((folder_ / "shadow.json").string(), false), "");
  ASSERT_EQ(model.Undo(), "");
  ASSERT_EQ(model.SaveTo((folder_ / "undone.json").string(), false), "");
  EXPECT_EQ(ReadBytes(folder_ / "undone.json"), ReadBytes(folder_ / "opened.json"));
  ASSERT_EQ(model.Redo(), "");
  ASSERT_EQ(model.SaveTo((folder_ / "redone.json").string(), false), "");
  EXPECT_EQ(ReadBytes(folder_ / "redone.json"), ReadBytes(folder_ / "shadow.json"));
  // Without this, a pass that changed nothing would satisfy both comparisons above.
  EXPECT_NE(ReadBytes(folder_ / "shadow.json"), ReadBytes(folder_ / "opened.json"));
}

TEST_F(DocumentModelTest, CancelledCommandAddsNoUndoStepAndChangesNothing) {
  ASSERT_EQ(model.Open(robot_.string()), "");
  ASSERT_EQ(model.SaveTo((folder_ / "opened.json").string(), false), "");
  // A kind is chosen before the cancel, so there is a choice to throw away.
  HeadlessBackend answers({ScriptAction::Click(2002, "shadow"), ScriptAction::Click(IDCANCEL, "cancel")});
  const CommandResult result = model.RunCommand(0, answers, mainWindow);
  EXPECT_EQ(result.kind, CommandResult::Kind::kCancelled);
  EXPECT_FALSE(model.CanUndo());
  EXPECT_FALSE(model.Modified());
  EXPECT_TRUE(model.Changes().empty());
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(model.StatusText().rfind("cancelled; ", 0), 0u) << model.StatusText();
  ASSERT_EQ(model.SaveTo((folder_ / "after.json").string(), false), "");
  EXPECT_EQ(ReadBytes(folder_ / "after.json"), ReadBytes(folder_ / "opened.json"));
}

TEST_F(DocumentModelTest, SaveRefusesAnExistingFileWithoutReplaceAndAFifoAlways) {
  ASSERT_EQ(model.Open(robot_.string()), "");
  const fs::path other = folder_ / "stage.json";
  const std::string before = ReadBytes(other);
  EXPECT_EQ(model.SaveTo(other.string(), false), other.string() + " exists");
  EXPECT_EQ(ReadBytes(other), before);
  const fs::path fifo = folder_ / "fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Permission to replace covers regular files only, so the FIFO is refused even with true.
  EXPECT_EQ(model.SaveTo(fifo.string(), true), fifo.string() + " exists and is not a file; it is not replaced");
  EXPECT_EQ(model.SaveTo((folder_ / "missing" / "x.json").string(), false),
            "the folder " + (folder_ / "missing").string() + " does not exist");
  // None of the three refused saves may move the document to the path it was given.
  EXPECT_EQ(model.DocumentPath(), robot_.string());
}

TEST_F(DocumentModelTest, AModuleThatCannotLoadIsNamedAndTheMenuIsEmpty) {
  DocumentModel without((folder_ / "none.hxt").string(), "");
  EXPECT_NE(without.ModuleProblem().find((folder_ / "none.hxt").string()), std::string::npos)
      << without.ModuleProblem();
  EXPECT_TRUE(without.MenuEntries().empty());
  EXPECT_EQ(model.MenuEntries(), std::vector<std::string>{"Plyforge"});
}

}  // namespace
}  // namespace plyhost

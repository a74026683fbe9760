// The host window driven as a person drives it: the Plug-ins menu and the dialogs by
// keys (and the mouse), Save As under the name it proposes, undo, a cancelled command,
// faults in message boxes; saved bytes compared with those of `plyhost run`.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "window_fixture.h"

namespace plyhost {
namespace {

namespace fs = std::filesystem;

// Runs the host window over its model and checks it through its widgets, the model and the files
// it saves. A test queues an answer with driver_.WhenModal before the key or call that opens the
// dialog, because a modal dialog holds up that call until it is closed. Passes are checked by
// running the same work through the command line and comparing bytes. The fixed passes share one
// parameterised test, fed by a table of cases; the other tests each follow one course of events.
struct PassCase {
  const char* name;
  const char* word;
  int radioId;
  const char* savedName;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PassCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const PassCase& tested, std::ostream* out) { *out << tested.name; }

// Answers the Save As chooser: checks the name it proposes, then Enter.
void AnswerSaveAsWithEnter(WindowDriver& driver, const QString& proposed) {
  // The name is captured by value because the step runs after this function has returned.
  driver.WhenModal([proposed](QWidget& chooser) {
    auto* fileName = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A failed ASSERT leaves only this lambda, not the test that queued it, and Enter is then not
    // sent.
    ASSERT_NE(qobject_cast<QFileDialog*>(&chooser), nullptr) << "not the file chooser";
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->text(), proposed);
    WindowDriver::Key(Qt::Key_Return);
  });
}

// The search goes through all descendants by object name and gives null when none matches, so the
// names must agree with those the window sets.
QTreeWidget* View(const QWidget& window, const char* name) {
  return window.findChild<QTreeWidget*>(QString::fromLatin1(name));
}

// WindowTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class FixedPass : public WindowTest, public testing::WithParamInterface<PassCase> {};

TEST_P(FixedPass, PluginsMenuByKeysThenSaveAsSavesWhatPlyhostRunWrites) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  AnswerPassKindByKeys(GetParam().radioId);
  ChooseCommandByKeys();
  // The compared part is 12 characters: the star, the ten of robot.json and a space. The file name
  // stays in the title although the pass has renamed the scene.
  EXPECT_EQ(window_->windowTitle().left(12), QStringLiteral("*robot.json "));
  // The pass renamed the scene: Save acts as Save As, with the pass's suffix.
  AnswerSaveAsWithEnter(driver_, QString::fromLatin1(GetParam().savedName));
  WindowDriver::Key(Qt::Key_S, Qt::ControlModifier);
  // Both conditions are needed: the first says that the chooser was answered, the second that the
  // save went through.
  ASSERT_TRUE(WindowDriver::WaitUntil([&] { return driver_.Done() && !model_->Modified(); }));

  const fs::path expected = folder_ / "expected.json";
  // The save went to another name, so robot_ still holds the scene as it was opened and can serve
  // as the command line's input.
  ASSERT_EQ(RunPlyhost("run " + Quoted(robot_) + " --pass " + GetParam().word + " -o " + Quoted(expected)), 0);
  const std::string saved = ReadBytes(folder_ / GetParam().savedName);
  // Two empty results would compare equal, so that case is ruled out first.
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(saved, ReadBytes(expected));
  EXPECT_FALSE(window_->windowTitle().startsWith(QLatin1Char('*')));
}

// The saved name has its own column because it cannot be derived from the word: diffuse gives
// _DiffuseShading, but shadow gives _Shadow. Kind 2004 is left to a test of its own, as it opens a
// second dialog. The last argument names the cases, so a failure shows Shadow and not an index.
INSTANTIATE_TEST_SUITE_P(
    EveryFixedPass, FixedPass,
    testing::Values(PassCase{"Diffuse", "diffuse", 2000, "robot_DiffuseShading.json"},
                    PassCase{"Specularity", "specularity", 2001, "robot_Specularity.json"},
                    PassCase{"Shadow", "shadow", 2002, "robot_Shadow.json"},
                    PassCase{"Dof", "dof", 2003, "robot_Dof.json"}),
    [](const testing::TestParamInfo<PassCase>& tested) { return std::string(tested.param.name); });

using HostWindowTest = WindowTest;

// Three answers are queued before the command starts: the pass kind, the shading dialog and the
// colour chooser. The third runs nested inside the second, while the click on 2006 is waiting. The
// result must match a recipe that states the same choices.
TEST_F(HostWindowTest, UserPassByKeyboardAndMouseSavesWhatItsRecipeWrites) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  AnswerPassKindByKeys(2004);
  // Dialog 2003: Diffuse colour by the mouse and the chooser, specular intensity 50 by
  // keys, scope "models" by an arrow, every line of the list selected.
  driver_.WhenModal([](QWidget& dialog) {
    ASSERT_NE(WindowDriver::Control(dialog, 2017), nullptr) << "not the user shading dialog";
    auto focusIs = [&dialog](int id) { return dialog.focusWidget() == WindowDriver::Control(dialog, id); };
    WindowDriver::Click(*WindowDriver::Control(dialog, 2005));
    WindowDriver::Click(*WindowDriver::Control(dialog, 2006));  // the chooser's step runs meanwhile
    // Focus is put on a known control, so that the Tab presses below start from the same place
    // whatever the chooser left focused.
    WindowDriver::Control(dialog, 2005)->setFocus();
    // Tab passes over the disabled fields to Specular "intensity".
    for (int tab = 0; tab < 10 && !focusIs(2010); ++tab) WindowDriver::Key(Qt::Key_Tab);
    // The loop also ends after ten Tabs without reaching the control, so arrival has to be checked
    // before keys are sent to it.
    ASSERT_TRUE(focusIs(2010));
    WindowDriver::Key(Qt::Key_Space);
    WindowDriver::Key(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(2015)) << "checking the box enabled its field";
    // Selecting the old text first makes the typed 50 replace it instead of being added to it.
    WindowDriver::Key(Qt::Key_A, Qt::ControlModifier);
    WindowDriver::Type(QStringLiteral("50"));
    // The scope group is entered at its checked button, "all"; Down checks "models".
    for (int tab = 0; tab < 12 && !focusIs(2000); ++tab) WindowDriver::Key(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(2000));
    WindowDriver::Key(Qt::Key_Down);
    EXPECT_EQ(WindowDriver::CheckedRadio(dialog, 2000, 2004), 2001);
    WindowDriver::Key(Qt::Key_Tab);
    auto* list = qobject_cast<QListWidget*>(WindowDriver::Control(dialog, 2017));
    // Both sides could be null if the control were not a list, but the check on 2017 at the top
    // shows that it exists, and the count below needs a real list.
    ASSERT_EQ(dialog.focusWidget(), list);
    ASSERT_GT(list->count(), 0);
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself. It gives the list a current
    // line before Ctrl+A selects them all.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    WindowDriver::Key(Qt::Key_A, Qt::ControlModifier);
    WindowDriver::Key(Qt::Key_Return);
  });
  // This step is queued after the dialog's but finishes before it: it closes the chooser, and only
  // then does the click on 2006 return.
  driver_.WhenModal([](QWidget& chooser) {
    auto* colours = qobject_cast<QColorDialog*>(&chooser);
    ASSERT_NE(colours, nullptr) << "not the colour chooser";
    colours->setCurrentColor(QColor(0xFF, 0x80, 0x00));
    WindowDriver::Key(Qt::Key_Return);
  });
  ChooseCommandByKeys();
  ASSERT_TRUE(model_->CanUndo()) << model_->StatusText();

  AnswerSaveAsWithEnter(driver_, QStringLiteral("robot_UserShading.json"));
  // Shift asks for Save As outright, where the fixed passes reach the chooser through plain Save.
  WindowDriver::Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(WindowDriver::WaitUntil([&] { return driver_.Done() && !model_->Modified(); }));

  const fs::path recipe = folder_ / "orange.json";
  // The same choices as made in the dialog: #FF8000 is the chooser's 0xFF, 0x80, 0x00, followed by
  // intensity 50, scope models and the whole list. The temporary stream is closed at the end of
  // the statement, so the file is complete before plyhost reads it.
  std::ofstream(recipe) << R"({"format": "plyforge-recipe", "version": 1, "diffuseColor": "#FF8000",
    "specularIntensity": 50, "scope": "models", "select": "all"})";
  const fs::path expected = folder_ / "expected.json";
  ASSERT_EQ(RunPlyhost("run " + Quoted(robot_) + " --recipe " + Quoted(recipe) + " -o " + Quoted(expected)), 0);
  EXPECT_EQ(ReadBytes(folder_ / "robot_UserShading.json"), ReadBytes(expected));
}

// Undo and redo show the whole document anew: the tree, the property view and the
// changes are each drawn once more, whatever the module asked for.
TEST_F(HostWindowTest, UndoGivesTheBytesOfSavingRightAfterOpenAndRedoThePass) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  // This save is the baseline for undo and also makes opened.json the document, which is why the
  // title below names it and not robot.json.
  ASSERT_EQ(model_->SaveTo((folder_ / "opened.json").string(), false), "");
  AnswerPassKindByKeys(2002);
  ChooseCommandByKeys();
  ASSERT_TRUE(model_->CanUndo());
  QTreeWidget* tree = View(*window_, "sceneTree");
  QTreeWidget* changes = View(*window_, "changesList");
  ASSERT_GT(changes->topLevelItemCount(), 0);
  // Counted after the pass, whose own redraws would otherwise be added to those of the undo.
  int treeRedraws = window_->TreeRedraws();
  int tableRedraws = window_->PropertyRedraws();
  WindowDriver::Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(model_->CanUndo());
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("opened.json \u2014 Robot"));
  EXPECT_EQ(window_->TreeRedraws(), treeRedraws + 1);
  EXPECT_EQ(window_->PropertyRedraws(), tableRedraws + 1);
  // The item's text has more before the name, so only the part after the last space is compared.
  EXPECT_EQ(tree->topLevelItem(0)->text(0).section(QLatin1Char(' '), -1), QStringLiteral("Robot"));
  EXPECT_EQ(changes->topLevelItemCount(), 0);
  ASSERT_EQ(model_->SaveTo((folder_ / "undone.json").string(), false), "");
  EXPECT_EQ(ReadBytes(folder_ / "undone.json"), ReadBytes(folder_ / "opened.json"));

  // The undo has raised both counters, so they are read again before the redo.
  treeRedraws = window_->TreeRedraws();
  tableRedraws = window_->PropertyRedraws();
  WindowDriver::Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(model_->CanUndo());
  EXPECT_EQ(window_->TreeRedraws(), treeRedraws + 1);
  EXPECT_EQ(window_->PropertyRedraws(), tableRedraws + 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0).section(QLatin1Char(' '), -1), QStringLiteral("Robot_Shadow"));
  EXPECT_GT(changes->topLevelItemCount(), 0);
  ASSERT_EQ(model_->SaveTo((folder_ / "redone.json").string(), false), "");
  // The redone state is compared with a pass run from the untouched robot_, so redo must give the
  // full result of the pass and not merely differ from the undone state.
  ASSERT_EQ(RunPlyhost("run " + Quoted(robot_) + " --pass shadow -o " + Quoted(folder_ / "expected.json")), 0);
  EXPECT_EQ(ReadBytes(folder_ / "redone.json"), ReadBytes(folder_ / "expected.json"));
}

TEST_F(HostWindowTest, CancelledCommandLeavesTheTreeAndTableUndrawnAndAddsNoUndoStep) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  QTreeWidget* tree = View(*window_, "sceneTree");
  QTreeWidget* table = View(*window_, "propertyTable");
  // The items' addresses are kept as well as the counters: a view that was cleared and filled
  // again would hold new items even if the texts were the same.
  const QTreeWidgetItem* root = tree->topLevelItem(0);
  const QString rootText = root->text(0);
  const int treeRedraws = window_->TreeRedraws();
  const int tableRedraws = window_->PropertyRedraws();
  const QTreeWidgetItem* firstProperty = table->topLevelItem(0);
  driver_.WhenModal([](QWidget& dialog) {
    WindowDriver::Key(Qt::Key_Down);  // a choice made, then given up
    WindowDriver::Key(Qt::Key_Escape);
    // The dialog must already be hidden when the Escape key has been handled.
    EXPECT_FALSE(dialog.isVisible());
  });
  ChooseCommandByKeys();
  EXPECT_EQ(window_->TreeRedraws(), treeRedraws);
  EXPECT_EQ(window_->PropertyRedraws(), tableRedraws);
  EXPECT_EQ(tree->topLevelItem(0), root);
  EXPECT_EQ(root->text(0), rootText);
  EXPECT_EQ(table->topLevelItem(0), firstProperty);
  EXPECT_FALSE(model_->CanUndo());
  EXPECT_FALSE(model_->Modified());
  EXPECT_FALSE(window_->windowTitle().startsWith(QLatin1Char('*')));
}

TEST_F(HostWindowTest, PassRedrawsTheViewsTheModuleAsksFor) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  const int treeRedraws = window_->TreeRedraws();
  AnswerPassKindByKeys(2002);
  ChooseCommandByKeys();
  // The module asks for one redraw of each (views 1; trees 1).
  EXPECT_EQ(window_->TreeRedraws(), treeRedraws + 1);
  // 12 is the length of Robot_Shadow, which stands at the end of the item's text.
  EXPECT_EQ(View(*window_, "sceneTree")->topLevelItem(0)->text(0).right(12), QStringLiteral("Robot_Shadow"));
  QTreeWidget* changes = View(*window_, "changesList");
  ASSERT_GT(changes->topLevelItemCount(), 0);
  // Choosing a change selects its node and property.
  changes->setCurrentItem(changes->topLevelItem(0));
  EXPECT_EQ(View(*window_, "sceneTree")->currentItem()->text(1), QStringLiteral("model"));
  QTreeWidgetItem* property = View(*window_, "propertyTable")->currentItem();
  // The table has no current item if the change's property was not found, so this is checked
  // before the text is read.
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->text(0), QStringLiteral("DiffuseColor"));
  EXPECT_EQ(changes->topLevelItem(0)->text(0), QStringLiteral("Robot.Attributes.DiffuseColor"));
}

TEST_F(HostWindowTest, SaveRightAfterOpenReplacesTheFileKeepingItsMode) {
  StartWindow();
  // These bits make 0640: 0400 and 0200 for the owner, 0040 for the group. The last check expects
  // the same value after the save.
  fs::permissions(robot_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Run before the file is touched, so that first.json shows what the original scene gives.
  ASSERT_EQ(RunPlyhost("run " + Quoted(robot_) + " --pass shadow -o " + Quoted(folder_ / "first.json")), 0);
  // The added blank lines make the file differ from its canonical form without changing the scene,
  // so the save has something visible to rewrite.
  std::ofstream(robot_, std::ios::app) << "\n\n";  // not kept: the canonical form ends in one
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  WindowDriver::Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(model_->StatusText().rfind("saved ", 0), 0u) << model_->StatusText();
  const std::string saved = ReadBytes(robot_);
  EXPECT_NE(saved.substr(saved.size() - 2), "\n\n");
  // What was saved is the scene: its shadow pass is the original's.
  ASSERT_EQ(RunPlyhost("run " + Quoted(robot_) + " --pass shadow -o " + Quoted(folder_ / "again.json")), 0);
  // Comparing the results of a pass shows that the scene is unchanged, even though the bytes of
  // robot_ are not what they were.
  EXPECT_EQ(ReadBytes(folder_ / "again.json"), ReadBytes(folder_ / "first.json"));
  // The word struct is needed because the function stat hides the type of the same name.
  struct stat facts {};
  ASSERT_EQ(stat(robot_.c_str(), &facts), 0);
  // The mask drops the file-type bits of st_mode and keeps the permissions together with the
  // set-id and sticky bits.
  EXPECT_EQ(facts.st_mode & 07777, 0640u);
}

TEST_F(HostWindowTest, BadSceneIsAMessageNamingFileAndPlaceAndTheSceneStaysOpen) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  const fs::path bad = folder_ / "bad.json";
  // The text breaks off inside an open array, so parsing fails at a place within the file and not
  // for want of the file.
  std::ofstream(bad) << "{\n  \"format\": \"plyforge-scene\",\n  \"version\": 1,\n  \"chor\": [\n";
  QString shown;
  driver_.WhenModal([&shown](QWidget& box) {
    auto* message = qobject_cast<QMessageBox*>(&box);
    ASSERT_NE(message, nullptr);
    // The text is copied out because the box is gone by the time it is checked. Capturing shown by
    // reference works since the step runs before OpenFile returns.
    shown = message->text();
    WindowDriver::Key(Qt::Key_Return);
  });
  EXPECT_FALSE(window_->OpenFile(QString::fromStdString(bad.string())));
  EXPECT_TRUE(shown.startsWith(QString::fromStdString(bad.string()) + QStringLiteral(":"))) << shown.toStdString();
  // No star and the old scene's name: a failed open neither replaces the document nor marks it as
  // changed.
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("robot.json \u2014 Robot"));
  EXPECT_EQ(model_->DocumentPath(), robot_.string());
}

TEST_F(HostWindowTest, MissingModuleIsAMessageNamingItAndThePluginsMenuSaysSo) {
  const std::string missing = (folder_ / "none.hxt").string();
  QString shown;
  // Queued before StartWindow, since the message about the module comes up with the window and not
  // after a command.
  driver_.WhenModal([&shown](QWidget& box) {
    // A dialog of another kind leaves shown empty, so the check for the path fails instead of a
    // null pointer being used.
    shown = qobject_cast<QMessageBox*>(&box) != nullptr ? qobject_cast<QMessageBox*>(&box)->text() : QString();
    WindowDriver::Key(Qt::Key_Return);
  });
  StartWindow(missing);
  // The step counts as done once its key is sent, so the wait also covers the box itself going
  // away.
  ASSERT_TRUE(WindowDriver::WaitUntil([&] { return driver_.Done() && QApplication::activeModalWidget() == nullptr; }));
  EXPECT_TRUE(shown.contains(QString::fromStdString(missing))) << shown.toStdString();
  auto* plugins = window_->findChild<QMenu*>(QStringLiteral("menuPlugins"));
  // The menu is not left empty: one disabled entry stands in it as a notice that cannot be chosen.
  ASSERT_EQ(plugins->actions().size(), 1);
  EXPECT_FALSE(plugins->actions().front()->isEnabled());
  EXPECT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string()))) << "the window stays usable";
}

TEST_F(HostWindowTest, OpenedAndSavedFilesAreTheRecentFilesNewestFirst) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString((folder_ / "stage.json").string())));
  // The list is stored as one path to a line. stage.json was opened last and so comes first, with
  // a newline after the last path too.
  EXPECT_EQ(ReadBytes(folder_ / "config" / "plyforge" / "recent-files"),
            (folder_ / "stage.json").string() + "\n" + robot_.string() + "\n");
  EXPECT_EQ(model_->RecentFiles().front(), (folder_ / "stage.json").string());
}

}  // namespace
}  // namespace plyhost

namespace plyhost {
namespace {

TEST_F(HostWindowTest, DroppedSceneFileOpens) {
  StartWindow();
  // The events hold only a pointer to this data, so it has to outlive both of them.
  QMimeData dropped;
  dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder_ / "stage.json").string()))});
  const QPoint at = window_->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  // Qt offers a drop only to a widget that accepted the drag entering it, so acceptance is checked
  // separately from the drop.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  // No scene was open before, so having a document at all means the dropped one was opened; the
  // wait allows for that happening after the event returns.
  ASSERT_TRUE(WindowDriver::WaitUntil([&] { return model_->HasDocument(); }));
  EXPECT_EQ(model_->DocumentPath(), (folder_ / "stage.json").string());
}

TEST_F(HostWindowTest, LeavingAChangedSceneAsksAndCancelKeepsTheWindow) {
  StartWindow();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(robot_.string())));
  AnswerPassKindByKeys(2002);
  ChooseCommandByKeys();
  QString asked;
  driver_.WhenModal([&asked](QWidget& box) {
    asked = qobject_cast<QMessageBox*>(&box) != nullptr ? qobject_cast<QMessageBox*>(&box)->text() : QString();
    WindowDriver::Key(Qt::Key_Escape);
  });
  // close() gives false when the window ignores the close event, as it must after Escape in the
  // question.
  EXPECT_FALSE(window_->close());
  EXPECT_EQ(asked, QStringLiteral("Save the changes to robot.json?"));
  EXPECT_TRUE(window_->isVisible());
  // Discard lets the window close, writing nothing.
  driver_.WhenModal([](QWidget& box) {
    auto* message = qobject_cast<QMessageBox*>(&box);
    ASSERT_NE(message, nullptr);
    message->button(QMessageBox::Discard)->click();
  });
  EXPECT_TRUE(window_->close());
  // This is the name Save As would have proposed after the shadow pass.
  EXPECT_FALSE(fs::exists(folder_ / "robot_Shadow.json"));
}

}  // namespace
}  // namespace plyhost

/*
 * Shows the model in three linked views (scene tree, property table, change list) and passes the
 * person's choices from menus, choosers and drops on to it. The views are refilled from the
 * model's answers; the window itself keeps little more than the shown node's index and whether a
 * command is running. Opening, reverting, undo and redo redraw everything, while a command redraws
 * the tree and the properties only as the module asked. Opening another file and closing first
 * pass MayLeaveScene, and faults the model returns go to ShowFault.
 */
#include "plyhost/window_qt/host_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/qt/qt_backend.h"
#include "plyhost/window_qt/scene_views.h"
#include "plyhost/window_qt/window_icon.h"

namespace plyhost {
namespace {

constexpr const char* kSceneFilter = "Scene files (*.json);;All files (*)";

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A menu text with a mnemonic: the module's own "&" kept, else its first letter.
QString WithMnemonic(const std::string& text, int entry) {
  // An empty text for entry 2 becomes "&Command 2", so the menu line is not blank; "Paint" becomes
  // "&Paint".
  QString shown = text.empty() ? QStringLiteral("Command %1").arg(entry) : Text(text);
  if (!shown.contains(QLatin1Char('&'))) shown.prepend(QLatin1Char('&'));
  return shown;
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setContentsMargins(4, 6, 4, 2);
  return label;
}

QTreeWidget* MakeTree(const QString& name, const QStringList& headers, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setHeaderLabels(headers);
  tree->setAlternatingRowColors(true);
  // Spares the view from measuring every row of a long list; it holds only while all rows are
  // equally high.
  tree->setUniformRowHeights(true);
  tree->setAllColumnsShowFocus(true);
  tree->header()->setStretchLastSection(true);
  return tree;
}

QWidget* Section(QLabel* heading, QWidget* body, QWidget* parent) {
  auto* section = new QWidget(parent);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(heading);
  layout->addWidget(body);
  // The buddy makes the heading's mnemonic work: Alt+S on "&Scene" moves the focus to the tree.
  // For the same reason, a literal & in a heading has to be doubled.
  heading->setBuddy(body);
  return section;
}

}  // namespace

// The views and menus must exist before RedrawAll, which fills the trees and sets the status text
// and the actions. The model and the backend are held by reference and must outlive the window.
HostWindow::HostWindow(WindowModel& model, QtBackend& dialogs) : model_(model), dialogs_(dialogs) {
  setObjectName(QStringLiteral("hostWindow"));
  setWindowIcon(PlyforgeIcon());
  setAcceptDrops(true);
  MakeViews();
  MakeMenus();
  dialogs_.ShowHostWindowAs(&hostWindow_, this);
  resize(1120, 720);
  RedrawAll();
  if (!model_.ModuleProblem().empty()) {
    // Put off until the event loop runs, because the box runs a loop of its own and would
    // otherwise hold up the constructor.
    QTimer::singleShot(0, this, [this] { ShowFault(tr("The module cannot be used"), model_.ModuleProblem()); });
  }
}

// Takes back the registration made in the constructor, so that the backend keeps no pointers to a
// window that is gone.
HostWindow::~HostWindow() { dialogs_.ShowHostWindowAs(nullptr, nullptr); }

void HostWindow::MakeViews() {
  tree_ = MakeTree(QStringLiteral("sceneTree"), {tr("Node"), tr("Type")}, this);
  properties_ = MakeTree(QStringLiteral("propertyTable"), {tr("Property"), tr("Type"), tr("Value"), tr("Keys")}, this);
  // The value column takes the spare width instead; otherwise the narrow key count at the end
  // would stretch.
  properties_->header()->setStretchLastSection(false);
  properties_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  properties_->setColumnWidth(0, 220);
  properties_->setColumnWidth(1, 110);
  properties_->setColumnWidth(3, 50);
  changes_ = MakeTree(QStringLiteral("changesList"), {tr("Property"), tr("Before"), QString(), tr("After"), tr("Keys")}, this);
  changes_->setRootIsDecorated(false);
  changes_->header()->setStretchLastSection(false);
  changes_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  changes_->setColumnWidth(1, 190);
  changes_->setColumnWidth(2, 28);
  changes_->setColumnWidth(3, 190);
  changes_->setColumnWidth(4, 60);

  auto* sceneHeading = Heading(tr("&Scene"), this);
  propertiesTitle_ = Heading(tr("P&roperties"), this);
  changesTitle_ = Heading(tr("&Changes"), this);
  auto* right = new QSplitter(Qt::Vertical, this);
  right->addWidget(Section(propertiesTitle_, properties_, right));
  right->addWidget(Section(changesTitle_, changes_, right));
  right->setStretchFactor(0, 3);
  right->setStretchFactor(1, 2);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(Section(sceneHeading, tree_, split));
  split->addWidget(right);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 5);
  split->setSizes({340, 780});
  setCentralWidget(split);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("statusText"));
  statusBar()->addWidget(status_, 1);

  // Selecting a node drives the property table. No current item gives -1, which RedrawProperties
  // shows as an empty table, and a node already shown is not drawn again.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    const int node = item != nullptr ? item->data(0, kNodeRole).toInt() : -1;
    if (node == shownNode_) return;
    shownNode_ = node;
    RedrawProperties();
  });
  // Both signals are needed: activating the row that is already current changes no current item,
  // yet should bring the tree back to that change.
  connect(changes_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { SelectChange(item); });
  connect(changes_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { SelectChange(item); });
}

void HostWindow::MakeMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("menuFile"));
  QAction* open = file->addAction(tr("&Open\u2026"), this, [this] { ChooseAndOpen(); });
  open->setObjectName(QStringLiteral("actionOpen"));
  open->setShortcut(QKeySequence::Open);
  saveAction_ = file->addAction(tr("&Save"), this, [this] { Save(); });
  saveAction_->setObjectName(QStringLiteral("actionSave"));
  saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  saveAsAction_ = file->addAction(tr("Save &As\u2026"), this, [this] { SaveAs(); });
  saveAsAction_->setObjectName(QStringLiteral("actionSaveAs"));
  saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  revertAction_ = file->addAction(tr("&Revert"), this, [this] { Revert(); });
  revertAction_->setObjectName(QStringLiteral("actionRevert"));
  file->addSeparator();
  recentMenu_ = file->addMenu(tr("Recent &files"));
  recentMenu_->setObjectName(QStringLiteral("menuRecent"));
  // Filled anew each time it opens, so files added to the model's list since then appear without
  // any notice to the window.
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  file->addSeparator();
  QAction* quit = file->addAction(tr("&Quit"), this, [this] { close(); });
  quit->setObjectName(QStringLiteral("actionQuit"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->setObjectName(QStringLiteral("menuEdit"));
  undoAction_ = edit->addAction(tr("&Undo pass"), this, [this] { Undo(); });
  undoAction_->setObjectName(QStringLiteral("actionUndo"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoAction_ = edit->addAction(tr("&Redo pass"), this, [this] { Redo(); });
  redoAction_->setObjectName(QStringLiteral("actionRedo"));
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

  pluginsMenu_ = menuBar()->addMenu(tr("&Plug-ins"));
  pluginsMenu_->setObjectName(QStringLiteral("menuPlugins"));
  FillPluginsMenu();
  FillRecentMenu();
}

// An entry's position in the model's list is the number RunCommand gets, so the order must be
// kept. Without entries, a single disabled line tells why.
void HostWindow::FillPluginsMenu() {
  pluginsMenu_->clear();
  const std::vector<std::string> entries = model_.MenuEntries();
  if (entries.empty()) {
    QAction* none = pluginsMenu_->addAction(tr("No module: %1").arg(Text(model_.ModuleProblem())));
    none->setEnabled(false);
    return;
  }
  for (size_t entry = 0; entry < entries.size(); ++entry) {
    const int index = static_cast<int>(entry);
    QAction* action = pluginsMenu_->addAction(WithMnemonic(entries[entry], index), this, [this, index] {
      // After the menu has closed, so that the dialogs are not opened from inside it.
      QTimer::singleShot(0, this, [this, index] { RunEntry(index); });
    });
    action->setObjectName(QStringLiteral("actionCommand%1").arg(index));
  }
}

void HostWindow::FillRecentMenu() {
  recentMenu_->clear();
  const std::vector<std::string> files = model_.RecentFiles();
  if (files.empty()) {
    recentMenu_->addAction(tr("(none)"))->setEnabled(false);
    return;
  }
  int number = 1;
  for (const std::string& file : files) {
    const QString path = Text(file);
    QString label = QDir::toNativeSeparators(path);
    // A single & in a path would be taken as a mnemonic and vanish from the label.
    label.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The first nine get their digit as mnemonic, as in "&1  /scenes/robot.json"; a tenth would
    // share the 1. The path is filled in last, so a % in it is not read as a placeholder.
    if (number <= 9) label = QStringLiteral("&%1  %2").arg(number).arg(label);
    recentMenu_->addAction(label, this, [this, path] { OpenFile(path); });
    ++number;
  }
}

// The common way in for the chooser, the recent files and drops. False means that the person kept
// the scene or the model refused the file; the open document is then unchanged and nothing needs
// redrawing.
bool HostWindow::OpenFile(const QString& path) {
  if (!MayLeaveScene()) return false;
  const std::string fault = model_.Open(path.toStdString());
  if (!fault.empty()) {
    ShowFault(tr("The scene cannot be opened"), fault);
    return false;
  }
  // The old index belongs to the previous scene's outline, so the view starts again at the root,
  // node 0.
  shownNode_ = 0;
  RedrawAll();
  return true;
}

void HostWindow::ChooseAndOpen() {
  const QString folder = model_.HasDocument() ? QFileInfo(Text(model_.DocumentPath())).absolutePath()
                                              : QDir::currentPath();
  QFileDialog chooser(this, tr("Open a scene"), folder, tr(kSceneFilter));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setFileMode(QFileDialog::ExistingFile);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  OpenFile(chooser.selectedFiles().front());
}

// True only when the file was written; MayLeaveScene relies on this before it lets the scene go.
// An empty target leads to SaveAs, whose answer counts instead.
bool HostWindow::Save() {
  if (!model_.HasDocument()) return false;
  const std::string target = model_.SaveTarget();
  if (target.empty()) return SaveAs();
  const std::string fault = model_.SaveTo(target, true);
  if (!fault.empty()) {
    ShowFault(tr("The scene was not saved"), fault);
    return false;
  }
  // Saving leaves the nodes and properties alone, so the title, status and actions are enough to
  // refresh.
  ShowState();
  return true;
}

bool HostWindow::SaveAs() {
  if (!model_.HasDocument()) return false;
  const QFileInfo proposed(Text(model_.ProposedSavePath()));
  QFileDialog chooser(this, tr("Save the scene as"), proposed.absolutePath(), tr(kSceneFilter));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets this one: "robot" is saved as "robot.json".
  chooser.setDefaultSuffix(QStringLiteral("json"));
  chooser.selectFile(proposed.fileName());
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return false;
  const QString path = chooser.selectedFiles().front();
  // The chooser has asked before choosing an existing file.
  const std::string fault = model_.SaveTo(path.toStdString(), QFileInfo::exists(path));
  if (!fault.empty()) {
    ShowFault(tr("The scene was not saved"), fault);
    return false;
  }
  ShowState();
  return true;
}

// Asks its own question, without an offer to save, and only when there are changes to lose. Cancel
// is the default button, so a stray Enter keeps them.
void HostWindow::Revert() {
  if (!model_.HasDocument()) return;
  if (model_.Modified()) {
    const auto answer = QMessageBox::question(
        this, tr("Revert"),
        tr("Discard the changes and read %1 again?").arg(QFileInfo(Text(model_.DocumentPath())).fileName()),
        QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Discard) return;
  }
  const std::string fault = model_.Revert();
  if (!fault.empty()) ShowFault(tr("The scene cannot be read again"), fault);
  // Runs after a fault as well, so the views match whatever the model now holds. The shown index
  // is kept; if the scene read again has fewer nodes, RedrawProperties clears the table.
  RedrawAll();
}

// The shown node keeps its index across the step, so the selection stays at the same place in the
// outline. Redo works the same way.
void HostWindow::Undo() {
  if (!model_.CanUndo()) return;
  const std::string fault = model_.Undo();
  if (!fault.empty()) ShowFault(tr("Undo failed"), fault);
  RedrawAll();
}

void HostWindow::Redo() {
  if (!model_.CanRedo()) return;
  const std::string fault = model_.Redo();
  if (!fault.empty()) ShowFault(tr("Redo failed"), fault);
  RedrawAll();
}

// Runs one module command from start to redraw. The module's dialogs process events while
// RunCommand is still on the stack, so running_ turns away a second command, a close and new drags
// until it returns.
void HostWindow::RunEntry(int entry) {
  if (running_ || !model_.HasDocument()) return;
  running_ = true;
  const CommandResult result = model_.RunCommand(entry, dialogs_, hostWindow_);
  running_ = false;
  if (result.kind == CommandResult::Kind::kFailed) {
    ShowFault(tr("The command failed"), result.message);
  } else {
    // Only what the module asked for is redrawn; a command that asks for nothing leaves the old
    // tree and values on screen until the next redraw. A cancelled command may ask too, but the
    // change list is refilled only after a finished one.
    if (result.treesAsked) RedrawTree();
    if (result.viewsAsked) RedrawProperties();
    if (result.kind == CommandResult::Kind::kDone) ShowChanges();
  }
  ShowState();
  // Counts failed and cancelled commands as well, but not calls refused at the top; it goes up
  // last, when the views are already up to date.
  ++commandsRun_;
}

// Tells whether the open scene may be replaced or closed. Choosing Save allows it only if the save
// succeeds, so cancelling the Save As chooser also keeps the scene; Escape counts as Cancel.
bool HostWindow::MayLeaveScene() {
  if (!model_.Modified()) return true;
  const QString name = QFileInfo(Text(model_.DocumentPath())).fileName();
  QMessageBox ask(QMessageBox::Question, tr("Unsaved changes"),
                  tr("Save the changes to %1?").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  ask.setDefaultButton(QMessageBox::Save);
  ask.setEscapeButton(QMessageBox::Cancel);
  const int answer = ask.exec();
  if (answer == QMessageBox::Save) return Save();
  return answer == QMessageBox::Discard;
}

void HostWindow::closeEvent(QCloseEvent* event) {
  // A running command still uses this window and its hostWindow_, so closing is refused without a
  // question.
  if (running_ || !MayLeaveScene()) {
    event->ignore();
    return;
  }
  event->accept();
}

void HostWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only the first URL is looked at, here and in dropEvent: of several dropped files, one is
  // opened.
  if (!running_ && !urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void HostWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.front().toLocalFile();
  // Opened once the drop is over, so that the source is not kept waiting on a question.
  QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
}

// RedrawTree silences the tree's signals, so the properties do not follow by themselves and need
// their own call.
void HostWindow::RedrawAll() {
  RedrawTree();
  RedrawProperties();
  ShowChanges();
  ShowState();
}

void HostWindow::RedrawTree() {
  ++treeRedraws_;
  // Refilling changes the current item, and the handler would then overwrite shownNode_ before the
  // loop below could look for it.
  const QSignalBlocker quiet(tree_);
  FillSceneTree(*tree_, model_.Outline());
  QTreeWidgetItemIterator item(tree_);
  for (; *item != nullptr; ++item) {
    // The selection is restored by index, not by name; if no item carries the index, the loop
    // selects nothing.
    if ((*item)->data(0, kNodeRole).toInt() == shownNode_) {
      tree_->setCurrentItem(*item);
      break;
    }
  }
}

void HostWindow::RedrawProperties() {
  ++propertyRedraws_;
  const SceneOutline& outline = model_.Outline();
  // The index can be -1 with nothing selected, or lie past the end once the outline has become
  // shorter.
  if (shownNode_ < 0 || static_cast<size_t>(shownNode_) >= outline.nodes.size()) {
    properties_->clear();
    propertiesTitle_->setText(tr("P&roperties"));
    return;
  }
  const OutlineNode& node = outline.nodes[static_cast<size_t>(shownNode_)];
  FillPropertyTree(*properties_, node);
  QString name = Text(node.name);
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // Both arguments go in at once, so a "%2" within a node's name is left as it is.
  propertiesTitle_->setText(tr("P&roperties of %1 (%2)").arg(name, Text(node.type)));
}

void HostWindow::ShowChanges() {
  const std::vector<ChangeRow>& changes = model_.Changes();
  FillChangeList(*changes_, changes);
  changesTitle_->setText(changes.empty() ? tr("&Changes") : tr("&Changes: %n properties", nullptr, static_cast<int>(changes.size())));
}

// Goes from a change to its property in three steps: find the node that holds the path, select it
// in the tree, then look for the row in the property table. The tree must come first, because its
// signal refills the table during the call. A path that belongs to no node in the present outline
// does nothing.
void HostWindow::SelectChange(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const std::string path = item->data(0, kPathRole).toString().toStdString();
  const int node = NodeOfProperty(model_.Outline(), path);
  if (node < 0) return;
  QTreeWidgetItemIterator at(tree_);
  for (; *at != nullptr; ++at) {
    if ((*at)->data(0, kNodeRole).toInt() == node) {
      tree_->setCurrentItem(*at);  // redraws the property view for that node
      tree_->scrollToItem(*at);
      break;
    }
  }
  const QString wanted = Text(path);
  QTreeWidgetItemIterator property(properties_);
  for (; *property != nullptr; ++property) {
    if ((*property)->data(0, kPathRole).toString() == wanted) {
      properties_->setCurrentItem(*property);
      properties_->scrollToItem(*property);
      break;
    }
  }
}

void HostWindow::ShowState() {
  setWindowTitle(Text(model_.Title()));
  status_->setText(Text(model_.StatusText()));
  const bool open = model_.HasDocument();
  saveAction_->setEnabled(open);
  saveAsAction_->setEnabled(open);
  revertAction_->setEnabled(open);
  undoAction_->setEnabled(model_.CanUndo());
  redoAction_->setEnabled(model_.CanRedo());
  for (QAction* action : pluginsMenu_->actions()) {
    // Without entries the menu holds only the line that explains the missing module, which must
    // stay disabled even when a scene is open.
    if (!model_.MenuEntries().empty()) action->setEnabled(open);
  }
}

// Returns only once the box is dismissed, so a redraw that follows in the caller happens after the
// person has read the message.
void HostWindow::ShowFault(const QString& what, const std::string& message) {
  QMessageBox box(QMessageBox::Warning, what, Text(message), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("faultBox"));
  box.exec();
}

}  // namespace plyhost

// The Qt view of the host window: a main window over the model (window_model.h) with a
// File, Edit and Plug-ins menu, the scene tree, the selected node's property tree, the
// last command's changes and a status bar. The module's dialogs are shown by the Qt
// backend, modal over this window, which stands for the application's main window
// (GetMainApplicationWnd) while a command runs. During a command the tree is redrawn
// only when the module calls RefreshAllTrees and the property view only when it calls
// UpdateAllViews; Open, Revert, Undo and Redo redraw both. Leaving a changed scene asks
// whether to save it. REQUIRES: the model and the backend outlive the window.
#pragma once

#include <string>

#include <QMainWindow>

#include "ui/wnd.h"
#include "plyhost/window/window_model.h"
#include "plyhost/window_qt/focus_on_map.h"

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QtBackend;

namespace plyhost {

class HostWindow : public QMainWindow {
 public:
  HostWindow(WindowModel& model, QtBackend& dialogs);
  ~HostWindow() override;

  // Opens a file as File > Open does once it is chosen (asking first to save a changed
  // scene); false when it was not opened. A fault is shown in a message box.
  bool OpenFile(const QString& path);

  // How often each view was drawn anew (for tests of the redraw rules).
  int TreeRedraws() const { return treeRedraws_; }
  int PropertyRedraws() const { return propertyRedraws_; }
  // How many commands chosen from the Plug-ins menu have returned.
  int CommandsRun() const { return commandsRun_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void MakeMenus();
  void MakeViews();
  void ChooseAndOpen();
  bool Save();
  bool SaveAs();
  void Revert();
  void Undo();
  void Redo();
  void RunEntry(int entry);
  // Whether the open scene may be put aside: unchanged, saved, or the person said so.
  bool MayLeaveScene();
  // The whole document shown anew (Open, Revert, Undo, Redo): the tree, the property view,
  // the changes and the state. A command redraws only what it asked for (RunEntry).
  void RedrawAll();
  void RedrawTree();
  void RedrawProperties();
  void ShowChanges();
  void ShowState();  // title, status line, what the actions may do now
  void FillRecentMenu();
  void FillPluginsMenu();
  void SelectChange(QTreeWidgetItem* item);
  void ShowFault(const QString& what, const std::string& message);

  WindowModel& model_;
  QtBackend& dialogs_;
  FocusOnMap focus_;
  CWnd hostWindow_;  // the application's main window as the dialog layer sees it
  QTreeWidget* tree_ = nullptr;
  QTreeWidget* properties_ = nullptr;
  QTreeWidget* changes_ = nullptr;
  QLabel* propertiesTitle_ = nullptr;
  QLabel* changesTitle_ = nullptr;
  QLabel* status_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QMenu* pluginsMenu_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  QAction* revertAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  int shownNode_ = -1;  // the node the property view shows
  int treeRedraws_ = 0;
  int propertyRedraws_ = 0;
  int commandsRun_ = 0;
  bool running_ = false;  // a command is running: no second one from the menu
};

}  // namespace plyhost

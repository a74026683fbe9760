// The Qt UI backend: runs each dialog's modal loop as a real QDialog (DialogWindow),
// modal on its owner's window, the colour chooser as a QColorDialog and message boxes as
// QMessageBox, shows them all in the dialogs' font (dialog_font.h), measures text in it
// and answers SM_CXBORDER with 1. A host that shows its own main window in Qt names it
// with ShowHostWindowAs: dialogs owned by that window (GetMainApplicationWnd) are modal
// over it, and so are message boxes and choosers that have no open dialog to sit on.
// Set it with SetUiBackend. REQUIRES: a QApplication runs
// for the backend's whole life (owned by the backend when MakeQtBackend started it).
#pragma once

#include <memory>
#include <vector>

#include <QFont>

#include "ui/ui_backend.h"

class DialogWindow;
class QApplication;
class QObject;
class QWidget;

class QtBackend : public UiBackend {
 public:
  explicit QtBackend(QFont dialogFont, std::unique_ptr<QApplication> ownedApplication = nullptr);
  ~QtBackend() override;

  void RunModalLoop(CDialog& dialog) override;
  int RunColorDialog(CColorDialog& chooser) override;
  int ShowMessageBox(std::string_view text) override;
  CSize MeasureText(const CFont* font, std::string_view text) override;
  int SystemMetric(int index) override;
  void FocusChanged(CWnd* window) override;
  void WindowChanged(CWnd& window) override;

  // REQUIRES: both outlive the backend, or are named again (null widget: none).
  void ShowHostWindowAs(const CWnd* hostWindow, QWidget* widget);

 private:
  // The open window showing window (the dialog or one of its controls), else null.
  DialogWindow* WindowShowing(const CWnd& window) const;
  // The Qt window to put a dialog or chooser of owner over: the owner's own window when
  // Qt shows it, else the innermost open dialog's (null when none is open).
  QWidget* OwnerWindow(const CWnd* owner) const;
  void TakeQtFocus(QWidget* now);
  void ShowStaleWindowsLater();

  QFont dialogFont_;
  std::unique_ptr<QApplication> ownedApplication_;
  std::unique_ptr<QObject> connections_;  // the receiver of every connection we make
  std::vector<std::unique_ptr<DialogWindow>> open_;  // innermost last
  bool refreshPending_ = false;
  const CWnd* hostWindow_ = nullptr;
  QWidget* hostWidget_ = nullptr;
};

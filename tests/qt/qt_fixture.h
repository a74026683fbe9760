// What the Qt backend tests share: the module's resources and a probe dialog of the
// tests' own made current, the Qt backend set, and the way a test acts as the person:
// WhenShown runs a step on the modal window once Qt's loop shows it (steps queue, so a
// step may queue the answer to a chooser before pressing the button that opens it). A
// watchdog ends every window left open, so a failing test cannot hang.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/module_state.h"
#include "ui/resource_set.h"
#include "ui/ui_backend.h"

// Failure messages show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline constexpr const char* kQtProbeResources = R"({
  "format": "plyforge-resources", "version": 1,
  "dialogs": [
    { "id": 300, "caption": "Probe", "width": 200, "height": 120,
      "font": { "name": "MS Sans Serif", "size": 8 },
      "style": ["modalFrame", "caption", "systemMenu"],
      "controls": [
        { "id": 1, "kind": "defPushButton", "caption": "OK", "rect": [140, 100, 50, 14], "style": ["tabStop"] },
        { "id": 2, "kind": "pushButton", "caption": "Cancel", "rect": [80, 100, 50, 14], "style": ["tabStop"] },
        { "id": 10, "kind": "pushButton", "caption": "Count", "rect": [7, 7, 50, 14], "style": ["tabStop"] },
        { "id": 13, "kind": "pushButton", "caption": "Colour", "rect": [7, 25, 50, 14], "style": ["tabStop"] },
        { "id": 14, "kind": "pushButton", "caption": "Nested", "rect": [7, 43, 50, 14], "style": ["tabStop"] },
        { "id": 15, "kind": "pushButton", "caption": "Message", "rect": [7, 61, 50, 14], "style": ["tabStop"] },
        { "id": 20, "kind": "edit", "rect": [70, 7, 50, 14], "style": ["tabStop", "border"] },
        { "id": 21, "kind": "edit", "rect": [70, 25, 50, 14], "style": ["tabStop", "border"] },
        { "id": 22, "kind": "edit", "rect": [70, 43, 50, 14], "style": ["tabStop", "border", "digitsOnly"] },
        { "id": 50, "kind": "label", "caption": "not clicked", "rect": [130, 7, 60, 8] }
      ] },
    { "id": 301, "caption": "Nested", "width": 100, "height": 40,
      "font": { "name": "MS Sans Serif", "size": 8 },
      "style": ["modalFrame", "caption", "systemMenu"],
      "controls": [
        { "id": 1, "kind": "defPushButton", "caption": "OK", "rect": [7, 20, 40, 14], "style": ["tabStop"] },
        { "id": 2, "kind": "pushButton", "caption": "Cancel", "rect": [53, 20, 40, 14], "style": ["tabStop"] }
      ] }
  ]
})";

// Dialog 300: 10 counts clicks and shows the count in label 50, 13 picks `color` from
// `initialColor`, 14 opens dialog 301 over it, 15 shows "Hello". Field 21 is a float
// from 0 to 1000.
class QtProbeDialog : public CDialog {
 public:
  explicit QtProbeDialog(CWnd* owner);
  void DoDataExchange(CDataExchange* pDX) override;

  int counted = 0;
  COLORREF initialColor = 0;
  COLORREF color = 0;
  int chooserResult = 0;
  int nestedResult = 0;
  int messageResult = 0;
  float number = 0;
};

// The name of a table case for gtest: the case's `name`.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}

class QtDialogTest : public testing::Test {
 public:
  // Runs step on the active modal window once the event loop runs.
  static void WhenShown(std::function<void(QWidget&)> step);
  // The widget of control id in window, null when there is none.
  static QWidget* ControlWidget(const QWidget& window, int id);
  // A person's mouse click on control id (on the indicator of a check or radio button).
  static void Click(const QWidget& window, int id);

 protected:
  QtDialogTest();
  ~QtDialogTest() override;

  ModuleState state_;
  ResourceSet probeResources_;
  ResourceSet moduleResources_;
  ModuleStateScope scope_;
  CWnd mainWindow_;
  std::unique_ptr<UiBackend> backend_;
  std::unique_ptr<QTimer> watchdog_;
};

// A small dialog of the tests' own, its resources, and a fixture that plays a script on
// it through the headless backend with the probe resources current.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/color_dialog.h"
#include "ui/controls.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/script/dialog_script.h"
#include "ui/script/headless_backend.h"
#include "ui/module_state.h"
#include "ui/resource_set.h"

// Radio buttons 30 to 32 form one group, and the group style on 33 starts another. Dialog 101
// shares only ids 1, 2 and 14 with dialog 100; code that touches the list, the radio buttons or
// the fields must therefore cope with their absence.
inline constexpr const char* kProbeResources = R"({
  "format": "plyforge-resources", "version": 1,
  "dialogs": [
    { "id": 100, "caption": "Probe", "width": 200, "height": 150,
      "font": { "name": "MS Sans Serif", "size": 8 },
      "controls": [
        { "id": 1, "kind": "defPushButton", "caption": "OK", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 2, "kind": "pushButton", "caption": "Cancel", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 10, "kind": "pushButton", "caption": "Count", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 11, "kind": "autoCheckBox", "caption": "switch", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 12, "kind": "pushButton", "caption": "Switched", "rect": [0, 0, 10, 10], "style": ["disabled", "tabStop"] },
        { "id": 13, "kind": "pushButton", "caption": "Colour", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 14, "kind": "pushButton", "caption": "Nested", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 15, "kind": "pushButton", "caption": "Focus", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 20, "kind": "edit", "rect": [0, 0, 10, 10], "style": ["tabStop", "border"] },
        { "id": 21, "kind": "edit", "rect": [0, 0, 10, 10], "style": ["tabStop", "border"] },
        { "id": 22, "kind": "edit", "rect": [0, 0, 10, 10], "style": ["tabStop", "border", "digitsOnly"] },
        { "id": 23, "kind": "edit", "rect": [0, 0, 10, 10], "style": ["disabled", "tabStop", "border"] },
        { "id": 30, "kind": "autoRadioButton", "caption": "a", "rect": [0, 0, 10, 10], "style": ["group", "tabStop"] },
        { "id": 31, "kind": "autoRadioButton", "caption": "b", "rect": [0, 0, 10, 10] },
        { "id": 32, "kind": "autoRadioButton", "caption": "c", "rect": [0, 0, 10, 10] },
        { "id": 33, "kind": "autoRadioButton", "caption": "d", "rect": [0, 0, 10, 10], "style": ["group"] },
        { "id": 40, "kind": "listBox", "rect": [0, 0, 10, 10], "style": ["tabStop", "noSort", "extendedSelect"] },
        { "id": 50, "kind": "label", "caption": "Label", "rect": [0, 0, 10, 10] },
        { "kind": "groupBox", "caption": "Box", "rect": [0, 0, 10, 10] }
      ] },
    { "id": 101, "caption": "Nested", "width": 100, "height": 50,
      "font": { "name": "MS Sans Serif", "size": 8 },
      "controls": [
        { "id": 1, "kind": "defPushButton", "caption": "OK", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 2, "kind": "pushButton", "caption": "Cancel", "rect": [0, 0, 10, 10], "style": ["tabStop"] },
        { "id": 14, "kind": "pushButton", "caption": "Nested", "rect": [0, 0, 10, 10], "style": ["tabStop"] }
      ] }
  ]
})";

// Dialog 100 (or 101): 10 counts clicks, 11 switches 12 on and off, 13 picks `color`,
// 14 opens dialog 101 on top, 15 notes which control has the focus. Fields 20 and 21
// are floats from 0 to 1000; check box 11 is exchanged after them.
class ProbeDialog : public CDialog {
 public:
  // The handlers are registered for both templates; those for ids that dialog 101 lacks have no
  // button there to set them off. They capture `this`, so the dialog must stay where it was built.
  ProbeDialog(CWnd* owner, CWnd* chooserOwner, int templateId = 100)
      : CDialog(templateId, owner) {
    OnClicked(10, [this] { ++counted; });
    // An auto check box has already changed its own mark when the click is reported, so GetCheck
    // gives the new state: checked enables 12, unchecked disables it.
    OnClicked(11, [this] {
      GetDlgItem(12)->EnableWindow(GetDlgItemAs<CButton>(11)->GetCheck() == BST_CHECKED);
    });
    OnClicked(12, [this] { ++switchedClicks; });
    OnClicked(13, [this, chooserOwner] {
      CColorDialog chooser(color, 278, chooserOwner);
      // Cancelling the chooser leaves `color` as it was, and the next click starts from that value
      // again.
      if (chooser.DoModal() == IDOK) color = chooser.GetColor();
    });
    OnClicked(14, [this] {
      // The nested dialog is of this same class, so its own button 14 can open a further one. Its
      // `endAfterNested` starts out false, whatever the outer dialog has set.
      ProbeDialog nested(this, nullptr, 101);
      nestedResult = nested.DoModal();
      // Reached only after the nested dialog has closed. It ends the dialog by EndDialog and not
      // by OnOK, where `selected` is collected.
      if (endAfterNested) EndDialog(IDOK);
    });
    OnClicked(15, [this] {
      CWnd* focus = CWnd::GetFocus();
      // -1 means that no window had the focus; 0, the starting value, means that button 15 was
      // never clicked.
      focusedId = focus != nullptr ? focus->GetDlgCtrlID() : -1;
    });
  }

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    // Null in dialog 101, which then skips the lines and the radio buttons.
    if (auto* list = GetDlgItemAs<CListBox>(40)) {
      // The spaces are part of the lines. With noSort they keep this order, so "Arm" is index 0
      // and "  Arm  " is index 3.
      for (const char* line : {"Arm", "      Group    Arm", "Leg", "  Arm  "}) list->AddString(line);
      // The range runs over both groups, so 33 is cleared too and only 30 is checked.
      CheckRadioButton(30, 33, 30);
    }
    return true;
  }

  void DoDataExchange(CDataExchange* pDX) override {
    // Dialog 101 has none of the controls exchanged below.
    if (TemplateId() != 100) return;
    DDX_Text(pDX, 20, first);
    // Each range check directly follows the exchange of its field because, as in MFC, a failed
    // check refers to the control exchanged last.
    DDV_MinMaxFloat(pDX, first, 0.0f, 1000.0f);
    DDX_Text(pDX, 21, second);
    DDV_MinMaxFloat(pDX, second, 0.0f, 1000.0f);
    DDX_Check(pDX, 11, switched);
  }

  void OnOK() override {
    if (auto* list = GetDlgItemAs<CListBox>(40)) {
      selected.assign(static_cast<size_t>(list->GetCount()), 0);
      selected.resize(static_cast<size_t>(
          list->GetSelItems(list->GetCount(), selected.data())));
    }
    // Comes last, because the selection has to be read while the list still exists.
    CDialog::OnOK();
  }

  float first = 0;
  float second = 0;
  int switched = 0;
  int counted = 0;
  int switchedClicks = 0;
  COLORREF color = 0;
  int nestedResult = 0;
  bool endAfterNested = false;
  int focusedId = 0;
  std::vector<int> selected;
};

class ProbeFixture : public testing::Test {
 protected:
  // Members are built in the order of their declaration, so `state_` exists before `scope_` makes
  // it current, and `scope_` puts the previous state back before `state_` goes.
  ProbeFixture() : resources_(ResourceSet::Parse(kProbeResources)), scope_(state_) {
    state_.resources.PushBack(&resources_);
  }
  // Runs before the members are destroyed, so the global backend pointer is cleared while
  // `backend_` is still alive.
  ~ProbeFixture() override { SetUiBackend(nullptr); }

  // Plays script on dialog; returns DoModal's result. backend_ holds the outcome.
  int Play(const std::string& script, CDialog& dialog) {
    return Play(ParseDialogScript(script), dialog);
  }
  int Play(std::vector<ScriptAction> actions, CDialog& dialog) {
    // Each call replaces the backend, so the outcome of an earlier script is lost; read Failure()
    // before playing the next one.
    backend_ = std::make_unique<HeadlessBackend>(std::move(actions));
    SetUiBackend(backend_.get());
    int result = dialog.DoModal();
    backend_->Finish();
    return result;
  }
  const ScriptFailure& Failure() const {
    // Stands in when nothing failed, so a test can compare fields without a null check; it is
    // static because a reference to it is returned. Play must have run first, as `backend_` is
    // null until then.
    static const ScriptFailure none{ScriptFailureKind::kActionFailed, -1, "", "no failure", 0, "", 0};
    return backend_->Failure() ? *backend_->Failure() : none;
  }

  ModuleState state_;
  ResourceSet resources_;
  ModuleStateScope scope_;
  CWnd mainWindow_;
  std::unique_ptr<HeadlessBackend> backend_;
};

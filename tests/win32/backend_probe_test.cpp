// What the Win32 backend shows beyond what a script can check: the window that owns each
// dialog, the list box's horizontal extent on the live control, text measured in the live
// list box's font (and the same from the dialog's font before the window exists), and
// the border width from the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/dc.h"
#include "ui/dialog.h"
#include "ui/script/dialog_script.h"
#include "ui/module_state.h"
#include "ui/resource_set.h"
#include "ui/system_metrics.h"
#include "ui/win32/native_ui.h"
#include "ui/win32/win32_backend.h"
#include "ui/win_types.h"

namespace {

constexpr const char* kProbeResources = R"({
  "format": "plyforge-resources", "version": 1,
  "dialogs": [
    { "id": 300, "caption": "Probe", "width": 200, "height": 120,
      "font": { "name": "MS Sans Serif", "size": 8 },
      "style": ["modalFrame", "caption", "systemMenu"],
      "controls": [
        { "id": 1, "kind": "defPushButton", "caption": "OK", "rect": [140, 100, 50, 14], "style": ["tabStop"] },
        { "id": 10, "kind": "pushButton", "caption": "Inspect", "rect": [7, 100, 50, 14], "style": ["tabStop"] },
        { "id": 11, "kind": "pushButton", "caption": "Nested", "rect": [70, 100, 50, 14], "style": ["tabStop"] },
        { "id": 20, "kind": "listBox", "rect": [7, 7, 120, 80],
          "style": ["tabStop", "border", "vScroll", "hScroll", "notify", "noSort", "noIntegralHeight", "extendedSelect"] }
      ] },
    { "id": 301, "caption": "Nested", "width": 100, "height": 40,
      "font": { "name": "MS Sans Serif", "size": 8 },
      "style": ["modalFrame", "caption", "systemMenu"],
      "controls": [
        { "id": 1, "kind": "defPushButton", "caption": "OK", "rect": [7, 20, 40, 14], "style": ["tabStop"] }
      ] }
  ]
})";

constexpr const char* kLongLine = "a line much longer than the list box is wide, to scroll";

class NestedProbe : public CDialog {
 public:
  explicit NestedProbe(CWnd* owner) : CDialog(301, owner) {}
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    OnClicked(IDOK, [this] {
      UiBackend* backend = GetUiBackend();
      ownerShown = native_ui::OwnerOf(backend->WindowHandle(this));
      EndDialog(IDOK);
    });
    return true;
  }
  native_ui::Handle ownerShown = nullptr;
};

// Fills its list as the module fills the affected list: the widest line measured in the
// list's font plus the border width is the horizontal extent.
class ExtentProbe : public CDialog {
 public:
  explicit ExtentProbe(CWnd* owner) : CDialog(300, owner) {
    OnClicked(10, [this] { Inspect(); });
    OnClicked(11, [this] {
      NestedProbe nested(this);
      nested.DoModal();
      nestedOwner = nested.ownerShown;
      thisWindow = GetUiBackend()->WindowHandle(this);
    });
  }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = GetDlgItemAs<CListBox>(20);
    list->AddString("short");
    list->AddString(kLongLine);
    CClientDC dc(list);
    widthBeforeShown = dc.GetTextExtent(kLongLine).cx;
    list->SetHorizontalExtent(widthBeforeShown + GetSystemMetrics(SM_CXBORDER));
    return true;
  }
  void Inspect() {
    native_ui::Handle window = GetUiBackend()->WindowHandle(this);
    native_ui::Handle live = native_ui::Control(window, 20);
    ownerShown = native_ui::OwnerOf(window);
    liveExtent = native_ui::HorizontalExtent(live);
    liveWidth = native_ui::MeasureTextIn(live, kLongLine).cx;
    auto* list = GetDlgItemAs<CListBox>(20);
    CClientDC dc(list);
    layerWidth = dc.GetTextExtent(kLongLine).cx;
    shortWidth = dc.GetTextExtent("short").cx;
    layerExtent = list->GetHorizontalExtent();
    liveLines = native_ui::ListCount(live);
  }
  int widthBeforeShown = 0, liveExtent = 0, layerExtent = 0, liveWidth = 0, layerWidth = 0, shortWidth = 0;
  int liveLines = 0;
  native_ui::Handle ownerShown = nullptr, nestedOwner = nullptr, thisWindow = nullptr;
};

class Win32BackendProbe : public ::testing::Test {
 protected:
  Win32BackendProbe() : resources_(ResourceSet::Parse(kProbeResources)), scope_(state_) {
    state_.resources.PushBack(&resources_);
  }
  ModuleState state_;
  ResourceSet resources_;
  ModuleStateScope scope_;
  CWnd mainWindow_;
};

TEST_F(Win32BackendProbe, ShowsTheListAsTheLayerHoldsItOverTheMainWindow) {
  Win32Backend backend(ParseDialogScript("click 10\nclick 11\nclick 1\nclick 1\n"));
  SetUiBackend(&backend);
  ExtentProbe probe(&mainWindow_);
  EXPECT_EQ(probe.DoModal(), IDOK);
  SetUiBackend(nullptr);
  const auto& failure = backend.Finish();
  ASSERT_FALSE(failure) << FormatScriptFailure("script", *failure);

  EXPECT_EQ(probe.liveLines, 2);
  EXPECT_GT(probe.shortWidth, 0);
  EXPECT_GT(probe.layerWidth, probe.shortWidth);
  // Measured in the live list box's font once shown, in the dialog's font before: the same.
  EXPECT_EQ(probe.layerWidth, probe.liveWidth);
  EXPECT_EQ(probe.widthBeforeShown, probe.liveWidth);
  EXPECT_EQ(probe.layerExtent, probe.widthBeforeShown + native_ui::SystemMetric(SM_CXBORDER));
  EXPECT_EQ(probe.liveExtent, probe.layerExtent);
  // The module's dialogs sit over the host's main window; a nested one over its owner.
  EXPECT_EQ(probe.ownerShown, native_ui::MainWindow());
  EXPECT_NE(probe.thisWindow, nullptr);
  EXPECT_EQ(probe.nestedOwner, probe.thisWindow);
}

TEST_F(Win32BackendProbe, BorderWidthComesFromTheSystem) {
  Win32Backend backend;
  SetUiBackend(&backend);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), native_ui::SystemMetric(SM_CXBORDER));
  EXPECT_GE(GetSystemMetrics(SM_CXBORDER), 1);
  SetUiBackend(nullptr);
}

}  // namespace

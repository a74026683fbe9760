#include "tests/support/screenshot_dialogs.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "ui/controls.h"
#include "base/files.h"
#include "ui/module_state.h"
#include "ui/win_types.h"
#include "ui/wnd.h"

namespace test_support {
namespace {

// Pass kind: the first kind checked, as the command opens it.
class PassKindShot : public CDialog {
 public:
  explicit PassKindShot(CWnd* owner) : CDialog(2002, owner) {}
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    CheckRadioButton(2000, 2004, 2000);
    return true;
  }
};

// User shading with every switch on, scope "models/groups/decals" and its lines.
class UserShadingShot : public CDialog {
 public:
  explicit UserShadingShot(CWnd* owner) : CDialog(2003, owner) {}
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    for (int id : {2005, 2007, 2008, 2009, 2010, 2021, 2011, 2018, 2020}) {
      GetDlgItemAs<CButton>(id)->SetCheck(BST_CHECKED);
    }
    // Checking a switch does not enable the controls that go with it, since this class has no
    // handler for that; they are enabled one by one here.
    for (int id : {2006, 2012, 2013, 2014, 2015, 2022, 2016, 2019, 2020}) GetDlgItem(id)->EnableWindow(true);
    for (int id : {2013, 2015, 2022, 2016, 2019}) GetDlgItem(id)->SetWindowText("100");
    // Colours as if chosen: the swatches show what each Color button holds.
    GetDlgItemAs<CButton>(2006)->SetSwatch(RGB(200, 60, 40));
    GetDlgItemAs<CButton>(2012)->SetSwatch(RGB(40, 40, 60));
    GetDlgItemAs<CButton>(2014)->SetSwatch(RGB(255, 255, 255));
    CheckRadioButton(2000, 2004, 2003);
    auto* list = GetDlgItemAs<CListBox>(2017);
    for (const char* line : {"Robot", "      Group    Head", "      Group    Arms", "      Decal    LogoColor",
                             "      Decal    LogoBump", "Base"}) {
      list->AddString(line);
    }
    // Rows 0 and 3 are "Robot" and the decal "LogoColor", as long as the list keeps the order in
    // which the lines were added.
    list->SetSel(0, true);
    list->SetSel(3, true);
    return true;
  }
};

// About with the texts the module puts in at opening.
class AboutShot : public CDialog {
 public:
  explicit AboutShot(CWnd* owner) : CDialog(2023, owner) {}
  bool OnInitDialog() override {
    bool focusFirst = CDialog::OnInitDialog();
    GetDlgItem(3013)->SetWindowText("plyforge.hxt");
    GetDlgItem(3014)->SetWindowText("0.2");
    return focusFirst;
  }
};

}  // namespace

std::optional<int> ScreenshotUsageExit(int argc, char** argv, const char* usage) {
  // Tested before the count below, which would otherwise treat a lone --help as a usage error.
  // argc includes the program name, so two arguments make 3.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << usage;
    return 2;
  }
  return std::nullopt;
}

ResourceSet ReadLanguageModule(const std::string& path) {
  const std::optional<std::string> text = base::ReadWholeFile(path, base::FileKinds::kRegularOnly);
  if (!text) throw std::runtime_error(path + ": cannot be read");
  return ResourceSet::Parse(*text);
}

void ForEachScreenshotDialog(const ResourceSet& module, const ResourceSet& language,
                             const std::function<void(CDialog& dialog, const std::string& name)>& show) {
  // Owner of all four dialogs, declared outside the block so that it outlives both module states.
  CWnd mainWindow;
  {
    // The block ends the first scope before the second state is made current. Within it the
    // dialogs are destroyed first, then the scope, then the state they ran under.
    ModuleState state;
    state.resources.PushBack(&module);
    ModuleStateScope scope(state);
    PassKindShot passKind(&mainWindow);
    show(passKind, "2002");
    UserShadingShot userShading(&mainWindow);
    show(userShading, "2003");
    AboutShot about(&mainWindow);
    show(about, "2023");
  }
  ModuleState state;
  // The language module goes in ahead of the module's own resources, the order that puts its texts
  // over the module's for "2002-de". The state holds pointers, so both resource sets must outlive
  // the show calls.
  state.resources.PushBack(&language);
  state.resources.PushBack(&module);
  ModuleStateScope scope(state);
  PassKindShot passKind(&mainWindow);
  show(passKind, "2002-de");
}

}  // namespace test_support

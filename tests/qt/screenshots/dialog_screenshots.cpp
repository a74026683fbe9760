// Renders the module's dialogs as the Qt backend shows them into PNG files, on Qt's
// offscreen platform unless another is chosen: pass kind (also from a language module),
// user shading with every switch on and the list filled, About. The dialogs here are
// stand-ins that give the layer the state the module's own dialogs would have.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/module_state.h"
#include "platform/qt/make_qt_backend.h"
#include "platform/resource_set.h"
#include "platform/ui_backend.h"
#include "platform/win_types.h"
#include "resources/module_resources.h"

namespace {

constexpr const char* kUsage =
    "usage: qt_dialog_screenshots OUT_DIR LANGUAGE_FILE\n"
    "Writes OUT_DIR/qt-2002.png, qt-2002-de.png (dialog 2002 from LANGUAGE_FILE),\n"
    "qt-2003.png and qt-2023.png: the module's dialogs as the Qt backend shows them.\n";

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

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Shows dialog modally and saves its window into file once it is on screen.
// Escape then ends it as a person's Escape would.
void Shoot(CDialog& dialog, const QString& file, bool& failed) {
  QTimer::singleShot(0, [file, &failed] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (window == nullptr || !window->grab().save(file)) {
      std::cerr << "qt_dialog_screenshots: " << file.toStdString() << ": cannot be written\n";
      failed = true;
    }
    if (window != nullptr) window->reject();
  });
  dialog.DoModal();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists()) {
    std::cerr << "qt_dialog_screenshots: " << argv[1] << ": no such folder\n";
    return 2;
  }
  try {
    const ResourceSet module = ResourceSet::Parse(ModuleResourceText());
    const ResourceSet language = ResourceSet::Parse(ReadFile(argv[2]));
    std::string whyNot;
    std::unique_ptr<UiBackend> backend = MakeQtBackend(argc, argv, whyNot);
    if (!backend) {
      std::cerr << "qt_dialog_screenshots: " << whyNot << "\n";
      return 1;
    }
    SetUiBackend(backend.get());
    CWnd mainWindow;
    bool failed = false;
    {
      ModuleState state;
      state.resources.PushBack(&module);
      ModuleStateScope scope(state);
      PassKindShot passKind(&mainWindow);
      Shoot(passKind, out.filePath("qt-2002.png"), failed);
      UserShadingShot userShading(&mainWindow);
      Shoot(userShading, out.filePath("qt-2003.png"), failed);
      AboutShot about(&mainWindow);
      Shoot(about, out.filePath("qt-2023.png"), failed);
    }
    {
      ModuleState state;
      state.resources.PushBack(&language);
      state.resources.PushBack(&module);
      ModuleStateScope scope(state);
      PassKindShot passKind(&mainWindow);
      Shoot(passKind, out.filePath("qt-2002-de.png"), failed);
    }
    SetUiBackend(nullptr);
    return failed ? 1 : 0;
  } catch (const ResourceError& error) {
    std::cerr << "qt_dialog_screenshots: " << argv[2] << ": " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "qt_dialog_screenshots: " << error.what() << "\n";
    return 2;
  }
}

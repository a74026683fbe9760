// Renders the module's dialogs as the Qt backend shows them into PNG files, on Qt's
// offscreen platform unless another is chosen: the dialogs of ForEachScreenshotDialog
// (pass kind, also from a language module; user shading with every switch on and the
// list filled; About).
#include <cstdlib>
#include <iostream>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "ui/dialog.h"
#include "ui/qt/make_qt_backend.h"
#include "ui/resource_set.h"
#include "ui/ui_backend.h"
#include "resources/module_resources.h"
#include "tests/support/screenshot_dialogs.h"

namespace {

constexpr const char* kUsage =
    "usage: qt_dialog_screenshots OUT_DIR LANGUAGE_FILE\n"
    "Writes OUT_DIR/qt-2002.png, qt-2002-de.png (dialog 2002 from LANGUAGE_FILE),\n"
    "qt-2003.png and qt-2023.png: the module's dialogs as the Qt backend shows them.\n";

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
  if (const std::optional<int> exit = test_support::ScreenshotUsageExit(argc, argv, kUsage)) return *exit;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists()) {
    std::cerr << "qt_dialog_screenshots: " << argv[1] << ": no such folder\n";
    return 2;
  }
  try {
    const ResourceSet module = ResourceSet::Parse(ModuleResourceText());
    const ResourceSet language = test_support::ReadLanguageModule(argv[2]);
    std::string whyNot;
    std::unique_ptr<UiBackend> backend = MakeQtBackend(argc, argv, whyNot);
    if (!backend) {
      std::cerr << "qt_dialog_screenshots: " << whyNot << "\n";
      return 1;
    }
    SetUiBackend(backend.get());
    bool failed = false;
    test_support::ForEachScreenshotDialog(module, language, [&](CDialog& dialog, const std::string& name) {
      Shoot(dialog, out.filePath(QString::fromStdString("qt-" + name + ".png")), failed);
    });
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

// Renders the host window as the Qt view shows it into PNG files, on Qt's offscreen
// platform unless another is chosen: host-window.png (robot.json open, the Robot model's
// properties), host-pass-dialog.png (the pass-kind dialog over it, composed from the two
// grabs) and host-changes.png (the Changes panel after a shadow pass, its first row
// chosen). Offscreen windows have no frame, so each picture gets a plain title bar
// showing the window's title.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ui/qt/make_qt_backend.h"
#include "ui/qt/qt_backend.h"
#include "plyhost/window/document_model.h"
#include "plyhost/window_qt/host_window.h"
#include "window_driver.h"

namespace {

constexpr const char* kUsage =
    "usage: host_window_screenshots OUT_DIR EXAMPLES_DIR\n"
    "Writes OUT_DIR/host-window.png, host-pass-dialog.png and host-changes.png: the host\n"
    "window with EXAMPLES_DIR/robot.json open, the pass-kind dialog over it, and the\n"
    "changes of a shadow pass.\n";
constexpr int kTitleHeight = 30;

QPixmap Framed(const QPixmap& inside, const QString& title) {
  QPixmap framed(inside.width() + 2, inside.height() + kTitleHeight + 1);
  framed.fill(QColor(0x3C, 0x3F, 0x41));
  QPainter painter(&framed);
  painter.drawPixmap(1, kTitleHeight, inside);
  painter.setPen(QColor(0xE8, 0xE8, 0xE8));
  QFont font = QApplication::font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, framed.width(), kTitleHeight), Qt::AlignCenter, title);
  return framed;
}

QPixmap WithDialogOver(const QPixmap& window, const QPixmap& dialog) {
  QPixmap composed = window;
  QPainter painter(&composed);
  painter.fillRect(composed.rect(), QColor(0, 0, 0, 40));
  const QPoint at((window.width() - dialog.width()) / 2, (window.height() - dialog.height()) / 3);
  for (int spread = 8; spread > 0; --spread) {
    painter.fillRect(QRect(at + QPoint(spread, spread), dialog.size()), QColor(0, 0, 0, 10));
  }
  painter.drawPixmap(at, dialog);
  return composed;
}

bool Save(const QPixmap& picture, const QDir& out, const char* name) {
  if (picture.save(out.filePath(QString::fromLatin1(name)))) return true;
  std::cerr << "host_window_screenshots: " << out.filePath(QString::fromLatin1(name)).toStdString()
            << ": cannot be written\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir work;
  // The recent files of the renderer's own, not the person's.
  setenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toLocal8Bit().constData(), 1);
  QApplication application(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists()) {
    std::cerr << "host_window_screenshots: " << argv[1] << ": no such folder\n";
    return 2;
  }
  const std::filesystem::path scene = std::filesystem::path(work.path().toStdString()) / "robot.json";
  std::error_code copyFault;
  std::filesystem::copy_file(std::filesystem::path(argv[2]) / "robot.json", scene, copyFault);
  if (copyFault) {
    std::cerr << "host_window_screenshots: " << argv[2] << "/robot.json: " << copyFault.message() << "\n";
    return 2;
  }
  std::string whyNot;
  std::unique_ptr<UiBackend> backend = MakeQtBackend(argc, argv, whyNot);
  auto* dialogs = dynamic_cast<QtBackend*>(backend.get());
  if (dialogs == nullptr) {
    std::cerr << "host_window_screenshots: " << whyNot << "\n";
    return 1;
  }
  plyhost::DocumentModel model(std::string(PLYFORGE_BUILT_MODULE), plyhost::RecentFilesPath());
  plyhost::HostWindow window(model, *dialogs);
  window.show();
  // Opened by a name relative to its folder, as from a terminal there: the status line
  // shows no temporary folder.
  QDir::setCurrent(work.path());
  if (!window.OpenFile(QStringLiteral("robot.json"))) return 1;
  auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("sceneTree"));
  tree->setCurrentItem(tree->topLevelItem(0)->child(0));
  plyhost::WindowDriver::WaitUntil([] { return false; }, 200);
  bool written = Save(Framed(window.grab(), window.windowTitle()), out, "host-window.png");

  plyhost::WindowDriver driver;
  driver.WhenModal([&](QWidget& dialog) {
    // The person has moved to Shadow with the arrow keys.
    for (int step = 0; step < 5 && plyhost::WindowDriver::CheckedRadio(dialog, 2000, 2004) != 2002; ++step) {
      plyhost::WindowDriver::Key(Qt::Key_Down);
    }
    QApplication::processEvents();
    written = Save(WithDialogOver(Framed(window.grab(), window.windowTitle()),
                                  Framed(dialog.grab(), dialog.windowTitle())),
                   out, "host-pass-dialog.png") && written;
    plyhost::WindowDriver::Key(Qt::Key_Return);
  });
  window.setFocus();
  plyhost::WindowDriver::Key(Qt::Key_P, Qt::AltModifier);
  plyhost::WindowDriver::Key(Qt::Key_Return);
  if (!plyhost::WindowDriver::WaitUntil([&] { return driver.Done() && model.CanUndo(); })) {
    std::cerr << "host_window_screenshots: the shadow pass did not run\n";
    return 1;
  }
  auto* changes = window.findChild<QTreeWidget*>(QStringLiteral("changesList"));
  if (changes->topLevelItemCount() > 0) changes->setCurrentItem(changes->topLevelItem(0));
  plyhost::WindowDriver::WaitUntil([] { return false; }, 200);
  written = Save(Framed(window.grab(), window.windowTitle()), out, "host-changes.png") && written;
  return written ? 0 : 1;
}

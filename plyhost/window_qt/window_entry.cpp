// PlyhostRunWindow (window_entry.h): the Qt backend started (it starts the QApplication
// and refuses a missing display), the host window shown over the model, the event loop.
#include "plyhost/window/window_entry.h"

#include <memory>
#include <string>

#include <QApplication>
#include <QTimer>

#include "ui/qt/make_qt_backend.h"
#include "ui/qt/qt_backend.h"
#include "plyhost/window_qt/host_window.h"

extern "C" __attribute__((visibility("default"))) int PlyhostRunWindow(
    plyhost::WindowModel* model, const char* scene, int* argc, char** argv, char* whyNot,
    std::size_t whyNotSize) {
  std::string reason;
  std::unique_ptr<UiBackend> backend = MakeQtBackend(*argc, argv, reason);
  auto* dialogs = dynamic_cast<QtBackend*>(backend.get());
  if (dialogs == nullptr) {
    TellWhyNot(reason.empty() ? "the Qt dialogs cannot start" : reason, whyNot, whyNotSize);
    return kWindowCannotStart;
  }
  QApplication::setApplicationName(QStringLiteral("plyhost"));
  QApplication::setDesktopFileName(QStringLiteral("plyforge-host"));
  plyhost::HostWindow window(*model, *dialogs);
  window.show();
  if (scene != nullptr) {
    const QString path = QString::fromUtf8(scene);
    QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
  }
  return QApplication::exec();
}

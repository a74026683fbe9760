/*
 * Creates the Qt backend, or returns null with the reason in whyNot. An already running
 * QApplication is reused; otherwise the environment is checked for a display, a child process
 * tries to start Qt, and only then does this process create its own QApplication. The trial is
 * needed because Qt aborts the process when its platform plugin cannot start.
 */
#include "ui/qt/make_qt_backend.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <QApplication>

#include "ui/qt/dialog_font.h"
#include "ui/qt/qt_backend.h"

namespace {

// A variable set to an empty text counts as not set.
bool Names(const char* value) { return value != nullptr && *value != '\0'; }

// The line of Qt's output that names the platform's fault ("qt.qpa.xcb: could not
// connect to display :9"), else its last line.
std::string PlatformFault(const std::string& printed) {
  std::string last;
  size_t start = 0;
  while (start < printed.size()) {
    size_t end = printed.find('\n', start);
    if (end == std::string::npos) end = printed.size();
    std::string line = printed.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("qt.qpa.", 0) == 0) return line;
    // Empty lines are passed over, so trailing newlines do not wipe out the last message.
    if (!line.empty()) last = line;
    start = end + 1;
  }
  return last;
}

// Starts a QApplication in a child process; an empty text when it started, else why
// not, as Qt printed it.
std::string TryPlatformInChild(int& argc, char** argv) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "cannot try the Qt platform: pipe failed";
  pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return "cannot try the Qt platform: fork failed";
  }
  if (child == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[1]);
    { QApplication trial(argc, argv); }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(0);
  }
  // The parent must close its write end, or read would never report the end of the output.
  close(pipeEnds[1]);
  std::string printed;
  char buffer[512];
  // Reads to the end before waiting: a child blocked on a full pipe would never exit.
  for (;;) {
    ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0) {
      printed.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return "cannot try the Qt platform: waitpid failed";
  }
  // An abort ends the child by a signal, so WIFEXITED is false and the printed text becomes the
  // reason; after a clean exit it is dropped.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  std::string why = PlatformFault(printed);
  return "the Qt platform cannot start" + (why.empty() ? std::string() : ": " + why);
}

}  // namespace

std::optional<std::string> NoDisplayReason(const char* display, const char* waylandDisplay,
                                           const char* qpaPlatform) {
  // One of the three is enough; QT_QPA_PLATFORM may name a platform that needs no display, such as
  // offscreen.
  if (Names(display) || Names(waylandDisplay) || Names(qpaPlatform)) return std::nullopt;
  return "no display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are not set";
}

std::unique_ptr<UiBackend> MakeQtBackend(int& argc, char** argv, std::string& whyNot) {
  if (QCoreApplication::instance() != nullptr) {
    // A plain QCoreApplication or QGuiApplication cannot carry widgets, and a process can hold
    // only one application object.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
      std::optional<QFont> font = LoadDialogFont(whyNot);
      if (!font) return nullptr;
      return std::make_unique<QtBackend>(*font);
    }
    whyNot = "a Qt application without widgets is already running";
    return nullptr;
  }
  if (std::optional<std::string> reason = NoDisplayReason(
          std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"))) {
    whyNot = *reason;
    return nullptr;
  }
  if (std::string why = TryPlatformInChild(argc, argv); !why.empty()) {
    whyNot = why;
    return nullptr;
  }
  // Made before the font is loaded, since Qt's font database needs it. It keeps a reference to
  // argc, so the caller's argc and argv must outlive it; the backend takes ownership, and a font
  // failure destroys it on return.
  auto application = std::make_unique<QApplication>(argc, argv);
  std::optional<QFont> font = LoadDialogFont(whyNot);
  if (!font) return nullptr;
  return std::make_unique<QtBackend>(*font, std::move(application));
}

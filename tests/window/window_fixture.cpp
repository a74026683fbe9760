/*
 * Builds and removes the surroundings of one window test. The constructor prepares the folder, the
 * settings path and the backend; StartWindow adds the model and the window, and must run before
 * ChooseCommandByKeys, which uses window_. AnswerPassKindByKeys only queues a step on driver_, so
 * it is called before the command is chosen, and ChooseCommandByKeys then checks that the queue
 * was used up.
 */
#include "window_fixture.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QtTest/QTest>

#include "ui/qt/make_qt_backend.h"
#include "ui/qt/qt_backend.h"
#include "plyhost/window/recent_files.h"

namespace plyhost {

namespace fs = std::filesystem;

BuiltFiles& BuiltPaths() {
  static BuiltFiles paths;
  return paths;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

WindowTest::WindowTest() {
  std::string pattern = (fs::temp_directory_path() / "plyforge-window-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // mkdtemp has replaced the X's in place, so pattern now names the folder it made.
  folder_ = pattern;
  fs::create_directories(folder_ / "config");
  // The 1 overwrites a value inherited from the shell or left by an earlier test, whose folder is
  // gone.
  setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  for (const char* example : {"robot.json", "stage.json"}) {
    fs::copy_file(fs::path(BuiltPaths().examples) / example, folder_ / example);
  }
  robot_ = folder_ / "robot.json";
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  std::string whyNot;
  backend_ = MakeQtBackend(argc, argv, whyNot);
  if (!backend_) ADD_FAILURE() << whyNot;
}

WindowTest::~WindowTest() {
  // The window was built on references to the model and the backend, so it must go before them.
  window_.reset();
  model_.reset();
  backend_.reset();
  // With an error code remove_all reports failure without throwing, which would end the program
  // from a destructor.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void WindowTest::StartWindow(const std::optional<std::string>& module) {
  model_ = std::make_unique<DocumentModel>(module.value_or(BuiltPaths().module), RecentFilesPath());
  window_ = std::make_unique<HostWindow>(*model_, *dynamic_cast<QtBackend*>(backend_.get()));
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

std::string WindowTest::Quoted(const fs::path& path) {
  std::string quoted = "'";
  // A quote cannot be escaped inside single quotes, so it closes them, adds \' and opens them
  // again: it's becomes 'it'\''s'.
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int WindowTest::RunPlyhost(const std::string& arguments) const {
  const int status = std::system((Quoted(BuiltPaths().plyhost) + " " + arguments + " 2>/dev/null").c_str());
  // -1 stands for a shell that did not exit normally, such as one ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WindowTest::ChooseCommandByKeys() {
  const int before = window_->CommandsRun();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  WindowDriver::Key(Qt::Key_P, Qt::AltModifier);
  WindowDriver::Key(Qt::Key_Return);
  EXPECT_TRUE(WindowDriver::WaitUntil([&] { return window_->CommandsRun() > before; }))
      << "the command did not return";
  EXPECT_TRUE(driver_.Done()) << "a dialog the test answers did not open";
}

void WindowTest::AnswerPassKindByKeys(int radioId) {
  driver_.WhenModal([radioId](QWidget& dialog) {
    ASSERT_NE(WindowDriver::Control(dialog, 2000), nullptr) << "not the pass-kind dialog";
    // Five presses are enough for the five ids 2000 to 2004, and the bound ends the loop if Down
    // never reaches radioId; the check below then reports it.
    for (int step = 0; step < 5 && WindowDriver::CheckedRadio(dialog, 2000, 2004) != radioId; ++step) {
      WindowDriver::Key(Qt::Key_Down);
    }
    EXPECT_EQ(WindowDriver::CheckedRadio(dialog, 2000, 2004), radioId);
    EXPECT_EQ(dialog.focusWidget(), WindowDriver::Control(dialog, radioId));
    WindowDriver::Key(Qt::Key_Return);
  });
}

}  // namespace plyhost

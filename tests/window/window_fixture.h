// What the window tests share: the built programs, a fresh folder per test holding copies
// of the examples and the test's own settings folder (XDG_CONFIG_HOME), the model over the
// built module and the Qt view over it, shown offscreen with robot.json open, and the
// built `plyhost run` to compare saved bytes with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ui/ui_backend.h"
#include "plyhost/window/document_model.h"
#include "plyhost/window_qt/host_window.h"
#include "window_driver.h"

namespace plyhost {

struct BuiltFiles {
  std::string plyhost;
  std::string module;
  std::string examples;
};
BuiltFiles& BuiltPaths();

std::string ReadBytes(const std::filesystem::path& file);

class WindowTest : public testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Makes the model (over `module`, the built one when none) and the window.
  void StartWindow(const std::optional<std::string>& module = std::nullopt);
  // `plyhost run ARGS` on the built program; its exit status.
  int RunPlyhost(const std::string& arguments) const;
  // Alt+P, Enter: the first Plug-ins entry, chosen by keys; waits until it returned.
  void ChooseCommandByKeys();
  // The answer to dialog 2002 by keys: arrows to the radio button `radioId`, Enter.
  void AnswerPassKindByKeys(int radioId);
  // Quoted for the shell.
  static std::string Quoted(const std::filesystem::path& path);

  std::filesystem::path folder_;
  std::filesystem::path robot_;  // folder_/robot.json, a copy of the example
  std::unique_ptr<UiBackend> backend_;
  std::unique_ptr<DocumentModel> model_;
  std::unique_ptr<HostWindow> window_;
  WindowDriver driver_;
};

}  // namespace plyhost

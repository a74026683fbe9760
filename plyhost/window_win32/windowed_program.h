// plyhostw.exe, the program in the GUI subsystem (windowed_program.cpp; the console
// plyhost.exe and other systems never use it): started from Explorer or a shortcut it has
// no console, so a command line without a subcommand opens the host window (`plyhostw
// SCENE` is `plyhost gui SCENE`), and what the program would write on standard error is
// shown in a message box when no standard error was given to it.
#pragma once

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace plyhost {

// words[0] is the program; "gui" is put before the rest unless it begins with a
// subcommand or an option.
std::vector<std::string> WindowedArguments(std::vector<std::string> words);

// While it lives, std::cerr is kept when there is nowhere to write it; on destruction what
// was kept is shown in a message box titled with the program's name.
class ErrorsInMessageBox {
 public:
  ErrorsInMessageBox();
  ~ErrorsInMessageBox();
  ErrorsInMessageBox(const ErrorsInMessageBox&) = delete;
  ErrorsInMessageBox& operator=(const ErrorsInMessageBox&) = delete;

 private:
  std::ostringstream kept_;
  std::streambuf* previous_ = nullptr;
};

}  // namespace plyhost

#include <windows.h>

#include <iostream>

#include "ui/win32/native_strings.h"
#include "plyhost/window_win32/windowed_program.h"

namespace plyhost {

std::vector<std::string> WindowedArguments(std::vector<std::string> words) {
  static const char* const kSubcommands[] = {"gui", "run", "check", "menu", "help", "generate-docs"};
  bool given = false;
  if (words.size() > 1) {
    const std::string& first = words[1];
    given = !first.empty() && first[0] == '-';
    for (const char* name : kSubcommands) given = given || first == name;
  }
  if (!given) words.insert(words.begin() + (words.empty() ? 0 : 1), "gui");
  return words;
}

ErrorsInMessageBox::ErrorsInMessageBox() {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) previous_ = std::cerr.rdbuf(kept_.rdbuf());
}

ErrorsInMessageBox::~ErrorsInMessageBox() {
  if (previous_ == nullptr) return;
  std::cerr.rdbuf(previous_);
  const std::string text = kept_.str();
  if (!text.empty()) MessageBoxW(nullptr, native_ui::Wide(text).c_str(), L"plyhost", MB_OK | MB_ICONWARNING);
}

}  // namespace plyhost

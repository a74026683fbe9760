#include "plyhost/dialog_script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plyhost/commands.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::vector<ScriptAction> ReadDialogScript(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  char buffer[1 << 14];
  while (error == 0) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  if (fd >= 0) close(fd);
  if (error != 0) {
    throw PlyhostError(kExitBadInput, minihost::FileLabel(path) +
                                          ": cannot read the dialog script: " + std::strerror(error));
  }
  try {
    return ParseDialogScript(text);
  } catch (const DialogScriptError& refusal) {
    throw PlyhostError(kExitBadInput, minihost::FileLabel(path) + ":" +
                                          std::to_string(refusal.line()) + ": " + refusal.message());
  }
}

}  // namespace plyhost

// plyhost's signal dispositions. SIGPIPE and SIGXFSZ are ignored, so a write to a closed
// pipe or past the file-size limit fails as a write error. SIGINT, SIGTERM and SIGHUP
// remove the temporary file being written, if there is one, then end the process by the
// same signal. The file is registered while the three are blocked (TerminationBlock), so
// a handler never sees it half registered.
#pragma once

#include <csignal>
#include <string_view>

namespace plyhost {

void InstallSignalHandlers();

// Blocks SIGINT, SIGTERM and SIGHUP while it lives; a signal that comes meanwhile is
// handled when it ends.
class TerminationBlock {
 public:
  TerminationBlock();
  ~TerminationBlock();
  TerminationBlock(const TerminationBlock&) = delete;
  TerminationBlock& operator=(const TerminationBlock&) = delete;

 private:
  sigset_t previous_;
};

// REQUIRES: a TerminationBlock lives; name is at most 31 bytes; folderFd stays open until
// the file is forgotten.
void RemoveOnTermination(int folderFd, std::string_view name);
void ForgetOnTermination();

}  // namespace plyhost

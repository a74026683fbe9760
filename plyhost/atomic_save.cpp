#include "plyhost/atomic_save.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "plyhost/commands.h"
#include "plyhost/fd_writer.h"
#include "plyhost/output.h"
#include "plyhost/temporary_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The permission bits the result gets: those of the file being replaced (the link's
// target for a symbolic link) without setuid and setgid, else those of a new file.
mode_t ResultMode(const std::string& output) {
  struct stat info {};
  if (stat(output.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    return info.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  return NewFileMode();
}

void FailIf(int error, const std::string& output) {
  if (error != 0) {
    throw PlyhostError(kExitFailure,
                       "cannot write " + minihost::FileLabel(output) + ": " + std::strerror(error));
  }
}

// Threads for writing the text: the machine's cores, at most eight (the text is written
// about as fast as the file takes it by then).
unsigned WritingThreads() { return std::clamp(std::thread::hardware_concurrency(), 1U, 8U); }

// Frees the scene on a thread of its own, so that it overlaps the wait for the disk; on
// the calling thread when no thread can be started. The destructor waits for it.
class SceneRelease {
 public:
  explicit SceneRelease(std::unique_ptr<minihost::Scene> scene) {
    try {
      thread_ = std::jthread([owned = std::move(scene)]() mutable { owned.reset(); });
    } catch (const std::system_error&) {
      scene.reset();
    }
  }

 private:
  std::jthread thread_;
};

}  // namespace

void SaveSceneAtomically(std::unique_ptr<minihost::Scene> scene, const std::string& output,
                         bool replace) {
  TemporaryFile temporary;
  FailIf(temporary.Create(FolderOf(output)), output);
  FailIf(fchmod(temporary.Fd(), ResultMode(output)) == 0 ? 0 : errno, output);

  FdWriter writer(temporary.Fd());
  try {
    minihost::SaveScene(*scene, writer, WritingThreads());
  } catch (const std::runtime_error&) {
    FailIf(writer.Error(), output);
    throw;
  }
  FailIf(writer.Error(), output);
  {
    SceneRelease release(std::move(scene));
    FailIf(temporary.Sync(), output);
  }

  const int moved = temporary.MoveTo(output.substr(output.rfind('/') + 1), replace);
  if (moved == EEXIST && !replace) throw PlyhostError(kExitBadInput, OutputExistsLine(output));
  FailIf(moved, output);
  temporary.SyncFolder();
}

}  // namespace plyhost

#include "plyhost/atomic_save.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>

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

}  // namespace

SavedBytes SaveSceneAtomically(const minihost::Scene& scene, const std::string& output,
                               bool replace, const DigestingBuffer::Progress& progress) {
  return SaveAtomically(
      output, replace, [&scene](std::ostream& out) { minihost::SaveScene(scene, out); }, progress);
}

SavedBytes SaveAtomically(const std::string& output, bool replace, const DocumentWriter& write,
                          const DigestingBuffer::Progress& progress) {
  TemporaryFile temporary;
  FailIf(temporary.Create(FolderOf(output)), output);
  FailIf(fchmod(temporary.Fd(), ResultMode(output)) == 0 ? 0 : errno, output);

  FdWriter writer(temporary.Fd());
  DigestingBuffer digesting(writer, progress);
  std::ostream stream(&digesting);
  try {
    write(stream);
    stream.flush();
  } catch (const std::runtime_error&) {
    FailIf(writer.Error(), output);
    throw;
  }
  FailIf(writer.Error(), output);
  if (!stream) FailIf(EIO, output);
  FailIf(temporary.Sync(), output);

  const int moved = temporary.MoveTo(output.substr(output.rfind('/') + 1), replace);
  if (moved == EEXIST && !replace) throw PlyhostError(kExitBadInput, OutputExistsLine(output));
  FailIf(moved, output);
  temporary.SyncFolder();
  return SavedBytes{digesting.Bytes(), digesting.Digest().FinishHex()};
}

}  // namespace plyhost

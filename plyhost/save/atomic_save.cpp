#include "plyhost/save/atomic_save.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "plyhost/cli/commands.h"
#include "plyhost/save/fd_writer.h"
#include "plyhost/save/output.h"
#include "plyhost/save/scene_file_threads.h"
#include "plyhost/temporary_file.h"

namespace plyhost {
namespace {

void FailIf(int error, const std::string& output) {
  if (error != 0) {
    throw PlyhostError(kExitFailure,
                       "cannot write " + scenefile::FileLabel(output) + ": " + SaveErrorText(error));
  }
}

// Frees the scene on a thread of its own, so that it overlaps the wait for the disk; on
// the calling thread when no thread can be started. The destructor waits for it.
class SceneRelease {
 public:
  explicit SceneRelease(std::unique_ptr<minihost::Scene> scene) {
    if (!scene) return;
    try {
      thread_ = std::jthread([owned = std::move(scene)]() mutable { owned.reset(); });
    } catch (const std::system_error&) {
      scene.reset();
    }
  }

 private:
  std::jthread thread_;
};

// The save of either kind; `leftover` (may be null) is freed during the flush to disk.
SavedBytes Save(const std::string& output, bool replace, const DocumentWriter& write,
                const DigestingSink::Progress& progress,
                std::unique_ptr<minihost::Scene> leftover) {
  TemporaryFile temporary;
  FailIf(temporary.Create(FolderOf(output)), output);
  FailIf(temporary.TakePermissionsOf(output), output);

  const SavedBytes saved = WriteThroughSink(temporary, output, write, progress);
  {
    SceneRelease release(std::move(leftover));
    FailIf(temporary.Sync(), output);
  }

  const int moved = temporary.MoveTo(FileNameOf(output), replace);
  if (moved == EEXIST && !replace) throw PlyhostError(kExitBadInput, OutputExistsLine(output));
  FailIf(moved, output);
  temporary.SyncFolder();
  return saved;
}

}  // namespace

SavedBytes WriteThroughSink(ByteSink& sink, const std::string& output, const DocumentWriter& write,
                            const DigestingSink::Progress& progress) {
  FdWriter writer(sink);
  DigestingSink digesting(writer, progress);
  try {
    write(digesting);
  } catch (const std::runtime_error&) {
    FailIf(writer.Error(), output);
    throw;
  }
  FailIf(writer.Error(), output);
  return SavedBytes{digesting.Bytes(), digesting.Hex()};
}

SavedBytes SaveSceneAtomically(std::unique_ptr<minihost::Scene> scene, const std::string& output,
                               bool replace, const DigestingSink::Progress& progress,
                               scenefile::SceneForm form) {
  const minihost::Scene& written = *scene;
  return Save(
      output, replace,
      [&written, form](scenefile::SceneSink& sink) {
        scenefile::SaveScene(written, sink, SceneWriteThreads(), form);
      },
      progress, std::move(scene));
}

SavedBytes SaveAtomically(const std::string& output, bool replace, const DocumentWriter& write,
                          const DigestingSink::Progress& progress) {
  return Save(output, replace, write, progress, nullptr);
}

}  // namespace plyhost

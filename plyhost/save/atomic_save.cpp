#include "plyhost/save/atomic_save.h"

#include <cerrno>
#include <system_error>
#include <thread>

#include "plyhost/cli/exit_status.h"
#include "plyhost/save/output.h"
#include "plyhost/save/scene_file_threads.h"
#include "plyhost/temporary_file.h"

namespace plyhost {
namespace {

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
  FailIfNotWritten(temporary.Create(FolderOf(output)), output);
  FailIfNotWritten(temporary.TakePermissionsOf(output), output);

  const SavedBytes saved = WriteThroughSink(temporary, output, write, progress);
  {
    SceneRelease release(std::move(leftover));
    FailIfNotWritten(temporary.Sync(), output);
  }

  const int moved = temporary.MoveTo(FileNameOf(output), replace);
  if (moved == EEXIST && !replace) throw PlyhostError(kExitBadInput, OutputExistsLine(output));
  FailIfNotWritten(moved, output);
  temporary.SyncFolder();
  return saved;
}

}  // namespace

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

#include <new>

#include "plyhost/commands.h"
#include "plyhost/scene_file_threads.h"
#include "plyhost/standard_input.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::unique_ptr<minihost::Scene> LoadInputScene(const std::string& file) {
  try {
    // On the threads `run` reads on, so that check's time and peak are run's load.
    const std::unique_ptr<minihost::PaddedFile> bytes =
        minihost::ReadSceneBytes(ReadablePath(file), file, {}, SceneFileThreads());
    return minihost::LoadScene(*bytes, bytes->size() >= kReadOnThreadsFrom ? SceneFileThreads() : 1);
  } catch (const minihost::SceneFileError& error) {
    throw PlyhostError(kExitBadInput, minihost::FormatSceneError(file, error));
  } catch (const std::bad_alloc&) {
    throw PlyhostError(kExitFailure, minihost::FileLabel(file) + ": out of memory");
  }
}

}  // namespace plyhost

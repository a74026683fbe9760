#include <new>

#include "plyhost/cli/commands.h"
#include "plyhost/save/scene_file_threads.h"
#include "plyhost/cli/standard_input.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::unique_ptr<minihost::Scene> LoadInputScene(const std::string& file) {
  try {
    // On the threads `run` reads on, so that check's time and peak are run's load.
    const std::unique_ptr<scenefile::PaddedFile> bytes =
        scenefile::ReadSceneBytes(ReadablePath(file), file, {}, SceneFileThreads());
    return scenefile::LoadScene(*bytes, bytes->size() >= kReadOnThreadsFrom ? SceneFileThreads() : 1);
  } catch (const scenefile::SceneFileError& error) {
    throw PlyhostError(kExitBadInput, scenefile::FormatSceneError(file, error));
  } catch (const std::bad_alloc&) {
    throw PlyhostError(kExitFailure, scenefile::FileLabel(file) + ": out of memory");
  }
}

}  // namespace plyhost

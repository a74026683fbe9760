#include <new>

#include "plyhost/cli/commands.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::unique_ptr<minihost::Scene> LoadInputScene(const std::string& file) {
  try {
    return scenefile::LoadSceneFile(file);
  } catch (const scenefile::SceneFileError& error) {
    throw PlyhostError(kExitBadInput, scenefile::FormatSceneError(file, error));
  } catch (const std::bad_alloc&) {
    throw PlyhostError(kExitFailure, scenefile::FileLabel(file) + ": out of memory");
  }
}

}  // namespace plyhost

#include <new>

#include "plyhost/cli/commands.h"
#include "plyhost/cli/standard_input.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::unique_ptr<minihost::Scene> LoadInputScene(const std::string& file) {
  try {
    return scenefile::LoadScene(*scenefile::ReadSceneBytes(ReadablePath(file), file, {}));
  } catch (const scenefile::SceneFileError& error) {
    throw PlyhostError(kExitBadInput, scenefile::FormatSceneError(file, error));
  } catch (const std::bad_alloc&) {
    throw PlyhostError(kExitFailure, scenefile::FileLabel(file) + ": out of memory");
  }
}

}  // namespace plyhost

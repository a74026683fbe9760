#include <new>

#include "plyhost/commands.h"
#include "plyhost/standard_input.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::unique_ptr<minihost::Scene> LoadInputScene(const std::string& file) {
  try {
    return minihost::LoadScene(*minihost::ReadSceneBytes(ReadablePath(file), file, {}));
  } catch (const minihost::SceneFileError& error) {
    throw PlyhostError(kExitBadInput, minihost::FormatSceneError(file, error));
  } catch (const std::bad_alloc&) {
    throw PlyhostError(kExitFailure, minihost::FileLabel(file) + ": out of memory");
  }
}

}  // namespace plyhost

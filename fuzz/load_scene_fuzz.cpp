// Fuzzes LoadScene: every input loads or is refused with a SceneError, and a loaded scene
// saves to a canonical text that loads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenefile/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<minihost::Scene> scene;
  try {
    scene = minihost::LoadScene(bytes);
  } catch (const minihost::SceneError&) {
    return 0;
  }
  std::string saved = minihost::SaveSceneText(*scene);
  if (minihost::SaveSceneText(*minihost::LoadScene(saved)) != saved) std::abort();
  return 0;
}

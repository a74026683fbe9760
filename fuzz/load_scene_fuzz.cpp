// Fuzzes LoadScene: every input loads or is refused with a SceneError, read on one thread
// and on three alike (the same saved text, or the same fault and place), and a loaded
// scene saves to a canonical text that loads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenefile/scene_file.h"

namespace {

// The saved text of the scene, or the fault's one-line form.
std::string Outcome(std::string_view bytes, unsigned threads) {
  try {
    return "saved " + scenefile::SaveSceneText(*scenefile::LoadScene(bytes, threads));
  } catch (const scenefile::SceneError& error) {
    return "fault " + scenefile::FormatSceneError("f", error);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string alone = Outcome(bytes, 1);
  if (Outcome(bytes, 3) != alone) std::abort();
  if (alone.rfind("saved ", 0) != 0) return 0;
  const std::string saved = alone.substr(6);
  if (scenefile::SaveSceneText(*scenefile::LoadScene(saved)) != saved) std::abort();
  return 0;
}

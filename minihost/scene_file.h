// Scene documents: reading one into a Scene and writing a Scene in canonical form.
// Reading builds the scene straight from the parser's stream (no document tree) and
// refuses bad input with a SceneError naming the first fault's place; nothing partial
// is handed out. Writing streams the canonical form; loading it gives the same document.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "minihost/scene.h"

namespace minihost {

class SceneError : public std::runtime_error {
 public:
  // place: a JSON path ("chor.children[3].properties[0].value", "$") or "LINE:COLUMN".
  SceneError(std::string place, const std::string& message)
      : std::runtime_error(message), place_(std::move(place)) {}
  const std::string& place() const { return place_; }

 private:
  std::string place_;
};

// Throws SceneError on bad input.
std::unique_ptr<Scene> LoadScene(std::string_view bytes);
std::unique_ptr<Scene> LoadSceneFile(const std::string& path);  // also throws on read failure

void SaveScene(const Scene& scene, std::ostream& out);
std::string SaveSceneText(const Scene& scene);

}  // namespace minihost

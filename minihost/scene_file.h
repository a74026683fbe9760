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
#include <utility>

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

// A scene file that cannot be read at all (missing, unreadable, a folder).
class SceneReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws SceneError on bad input.
std::unique_ptr<Scene> LoadScene(std::string_view bytes);
// Also throws SceneReadError when the file cannot be read.
std::unique_ptr<Scene> LoadSceneFile(const std::string& path);

// The one-line form of a fault: "FILE: PATH: message" or "FILE:LINE:COLUMN: message".
std::string FormatSceneError(const std::string& file, const SceneError& error);

// Throws std::runtime_error when the stream fails or a number cannot be written as JSON
// (a plug-in stored an infinite or NaN float).
void SaveScene(const Scene& scene, std::ostream& out);
std::string SaveSceneText(const Scene& scene);

}  // namespace minihost

// minihost::Scene documents: reading one into a minihost::Scene and writing a minihost::Scene in canonical form.
// Reading builds the scene straight from the parser's stream (no document tree) and
// refuses bad input with a SceneError naming the first fault's place; nothing partial
// is handed out. Writing streams the canonical form; loading it gives the same document.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "minihost/scene.h"
#include "scenefile/scene_form.h"

namespace scenefile {

class PaddedFile;

// A place in a document's text, both counted from 1, the column in characters.
struct TextPosition {
  int64_t line = 1;
  int64_t column = 1;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// Every fault of reading or writing a scene file; what() is the message. A fault of a
// document has a place: a JSON path for a fault of the format, a text position for text
// that is not JSON or not UTF-8. The path is kept rendered
// ("chor.children[3].properties[0].value", "$", `chor["a.b"]`).
class SceneFileError : public std::runtime_error {
 public:
  explicit SceneFileError(const std::string& message) : std::runtime_error(message) {}
  SceneFileError(std::string path, const std::string& message)
      : std::runtime_error(message), path_(std::move(path)) {}
  SceneFileError(TextPosition position, const std::string& message)
      : std::runtime_error(message), position_(position) {}

  // Empty when the fault is placed by position or has no place.
  const std::string& path() const { return path_; }
  const std::optional<TextPosition>& position() const { return position_; }
  bool placed() const { return position_ || !path_.empty(); }
  // "PATH" or "LINE:COLUMN"; empty when the fault has no place.
  std::string place() const;

 private:
  std::string path_;
  std::optional<TextPosition> position_;
};

// A fault of a document, always placed.
class SceneError : public SceneFileError {
 public:
  using SceneFileError::SceneFileError;
  SceneError(const std::string&) = delete;
};

// A scene file that cannot be read at all (missing, unreadable, a folder); what() is the
// whole line, "FILE: cannot read: REASON".
class SceneReadError : public SceneFileError {
 public:
  explicit SceneReadError(const std::string& line) : SceneFileError(line) {}
};

// A scene that cannot be written: the stream failed, or a number cannot be written as
// JSON (a plug-in stored an infinite or NaN float).
class SceneWriteError : public SceneFileError {
 public:
  explicit SceneWriteError(const std::string& message) : SceneFileError(message) {}
};

// Throws SceneError on bad input. With threads > 1 the choreography's children are read on
// that many threads, and a document of 1 MiB or more child by child on one thread (so the
// parser indexes one child at a time); the scene, and every fault and its place, are the same.
std::unique_ptr<minihost::Scene> LoadScene(std::string_view bytes, unsigned threads = 1);
// Also throws SceneReadError when the file cannot be read.
std::unique_ptr<minihost::Scene> LoadSceneFile(const std::string& path);

// A scene file's bytes read once, so that scenes can be built from them again and again:
// ReadSceneBytes throws SceneReadError naming the file by `label` when it cannot be read
// (a large regular file is read on `threads` threads); LoadScene builds a scene from them
// (throws SceneError).
std::unique_ptr<PaddedFile> ReadSceneBytes(const std::string& path, std::string_view label,
                                           const std::function<void(size_t, size_t)>& progress,
                                           unsigned threads = 1);
std::unique_ptr<minihost::Scene> LoadScene(const PaddedFile& bytes, unsigned threads = 1);

// The one-line form of a fault: "FILE: PATH: message" or "FILE:LINE:COLUMN: message",
// FILE as given unless it holds a control character (then in JSON quoting); what() for a
// fault without a place.
std::string FormatSceneError(const std::string& file, const SceneFileError& error);

// A file name as a message names it: as given, or JSON-quoted when it holds a control
// character, so that a fault stays one line and no escape sequence reaches a terminal,
// or when it is empty (`""`) or begins or ends with a space, so that the message shows
// where it begins and ends.
std::string FileLabel(std::string_view file);

// Where a saved document's bytes go, in order. Write throws (SceneWriteError, say) when
// the bytes cannot be taken; the save stops there and lets the exception through.
class SceneSink {
 public:
  virtual ~SceneSink() = default;
  virtual void Write(const char* data, size_t size) = 0;
};

// Throws SceneWriteError when the stream fails or a number cannot be written as JSON.
// The complete form unless told (scene_form.h).
void SaveScene(const minihost::Scene& scene, std::ostream& out, SceneForm form = SceneForm::kComplete);
// The same bytes. With threads > 1 the choreography's children are written into buffers
// of their own on that many threads (each holding at most about 1 MB before its turn
// comes) and handed to `sink` in order, from one thread at a time; the scene is only read.
// A fault is the one the sequential save would meet first.
void SaveScene(const minihost::Scene& scene, SceneSink& sink, unsigned threads = 1,
               SceneForm form = SceneForm::kComplete);
std::string SaveSceneText(const minihost::Scene& scene, SceneForm form = SceneForm::kComplete);

}  // namespace scenefile

// Loading a scene document: the byte-order mark, the parser's padding, and turning a
// refused document into one fault. When the parser refuses the text, the first place it
// stops being JSON is found by a byte scan; the text before that place is then read once
// more, so that a fault of the format lying earlier in the document is reported instead.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "minihost/json_fault_scan.h"
#include "minihost/scene_data.h"
#include "minihost/scene_file.h"
#include "minihost/scene_reader.h"

namespace minihost {
namespace {

namespace ondemand = simdjson::ondemand;

// Enough for the deepest legal document: the root and the choreography, two JSON levels
// per node level and per property level, then a key list, a key and a colour.
constexpr size_t kMaxJsonDepth = 2 + 2 * kMaxNodeLevels + 2 * kMaxPropertyLevels + 3 + 8;

// A document's bytes with the parser's padding after them.
struct PaddedText {
  std::unique_ptr<char[]> bytes;
  size_t length = 0;
};

PaddedText Pad(std::string_view text) {
  PaddedText padded;
  padded.bytes = std::make_unique_for_overwrite<char[]>(text.size() + simdjson::SIMDJSON_PADDING);
  if (!text.empty()) std::memcpy(padded.bytes.get(), text.data(), text.size());
  std::memset(padded.bytes.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
  padded.length = text.size();
  return padded;
}

// Reads the document into `scene`; a JsonSyntaxFault when the parser refuses it.
void Parse(ondemand::parser& parser, const char* data, size_t length, SceneData& scene) {
  ondemand::document document;
  if (parser.iterate(data, length, length + simdjson::SIMDJSON_PADDING).get(document)) {
    throw JsonSyntaxFault{};
  }
  ReadScene(document, scene);
}

std::unique_ptr<Scene> LoadPadded(const char* data, size_t length) {
  std::string_view text(data, length);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ondemand::parser parser;
  if (parser.allocate(text.size(), kMaxJsonDepth) != simdjson::SUCCESS) {
    throw SceneError("$", "the document is too large");
  }
  auto scene = std::make_unique<Scene>();
  try {
    Parse(parser, text.data(), text.size(), scene->Data());
    return scene;
  } catch (const JsonSyntaxFault&) {
  }
  scene.reset();
  std::optional<JsonFault> fault = FindJsonFault(text);
  if (!fault) throw SceneError("1:1", "the JSON parser refused the document");
  // The text before the fault's token, ended by a token that is never valid there.
  std::string prefix(text.substr(0, fault->cut));
  prefix += "@}";
  PaddedText padded = Pad(prefix);
  try {
    Scene before;
    Parse(parser, padded.bytes.get(), padded.length, before.Data());
  } catch (const JsonSyntaxFault&) {
  }
  throw SceneError(LineColumnOf(text, fault->offset), fault->message);
}

[[noreturn]] void ThrowReadError(const std::string& path) {
  throw SceneReadError(path + ": cannot read: " + std::strerror(errno));
}

}  // namespace

std::unique_ptr<Scene> LoadScene(std::string_view bytes) {
  PaddedText padded = Pad(bytes);
  return LoadPadded(padded.bytes.get(), padded.length);
}

std::unique_ptr<Scene> LoadSceneFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowReadError(path);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowReadError(path);
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    ThrowReadError(path);
  }
  // Read to the end whatever the size said: the file may be a pipe or still growing.
  size_t capacity = static_cast<size_t>(info.st_size > 0 ? info.st_size : 0) + 1;
  std::unique_ptr<char[]> bytes;
  size_t length = 0;
  while (true) {
    if (!bytes || length == capacity) {
      if (bytes) capacity *= 2;
      auto grown = std::make_unique_for_overwrite<char[]>(capacity + simdjson::SIMDJSON_PADDING);
      if (bytes) std::memcpy(grown.get(), bytes.get(), length);
      bytes = std::move(grown);
    }
    ssize_t got = ::read(fd, bytes.get() + length, capacity - length);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowReadError(path);
    }
    if (got == 0) break;
    length += static_cast<size_t>(got);
  }
  std::memset(bytes.get() + length, 0, simdjson::SIMDJSON_PADDING);
  return LoadPadded(bytes.get(), length);
}

std::string FormatSceneError(const std::string& file, const SceneError& error) {
  const std::string& place = error.place();
  bool lineColumn = !place.empty() && place[0] >= '0' && place[0] <= '9';
  return file + (lineColumn ? ":" : ": ") + place + ": " + error.what();
}

}  // namespace minihost

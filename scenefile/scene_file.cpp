// Loading a scene document: the byte-order mark, the parser's padding, and turning a
// refused document into one fault. When the parser refuses the text, the first place it
// stops being JSON is found by a byte scan; the text before that place is then read once
// more, so that a fault of the format lying earlier in the document is reported instead.
// On several threads, any fault sends the document to the one-thread reader, which names
// the first fault exactly as it always does.
#include <cstring>
#include <memory>
#include <new>
#include <system_error>

#include "scenefile/json_fault_scan.h"
#include "minihost/host_state.h"
#include "base/text.h"
#include "scenefile/load_on_threads.h"
#include "scenefile/padded_file.h"
#include "minihost/scene_data.h"
#include "scenefile/scene_file.h"
#include "scenefile/scene_reader.h"

namespace scenefile {
namespace {

namespace ondemand = simdjson::ondemand;

// A document's bytes with the parser's padding after them.
struct PaddedText {
  std::unique_ptr<char[]> bytes;
  size_t length = 0;
};

PaddedText Pad(std::string_view text) {
  minihost::ChargeLoadAllocation(text.size() + simdjson::SIMDJSON_PADDING);
  PaddedText padded;
  padded.bytes = std::make_unique_for_overwrite<char[]>(text.size() + simdjson::SIMDJSON_PADDING);
  if (!text.empty()) std::memcpy(padded.bytes.get(), text.data(), text.size());
  std::memset(padded.bytes.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
  padded.length = text.size();
  return padded;
}

// Reads the document into `scene`; a JsonSyntaxFault when the parser refuses it.
void Parse(ondemand::parser& parser, const char* data, size_t length, minihost::SceneData& scene) {
  ondemand::document document;
  if (parser.iterate(data, length, length + simdjson::SIMDJSON_PADDING).get(document)) {
    throw JsonSyntaxFault{};
  }
  ReadScene(document, scene);
}

// From this size on a document is read child by child even on one thread: each child's
// parse indexes that child only, where the whole document's index would be about 0.4 x
// its text (a 100 MB scene's peak 1.74 x its file on one thread against 1.33 x).
constexpr size_t kChildByChildFrom = size_t{1} << 20;

std::unique_ptr<minihost::Scene> LoadPadded(const char* data, size_t length, unsigned threads) {
  std::string_view text(data, length);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if ((threads > 1 || text.size() >= kChildByChildFrom) && !minihost::LoadAllocationsLimited()) {
    auto scene = std::make_unique<minihost::Scene>();
    if (LoadOnThreads(text.data(), text.size(), text.size() + simdjson::SIMDJSON_PADDING, scene->Data(),
                      threads)) {
      return scene;
    }
  }
  ondemand::parser parser;
  minihost::ChargeLoadAllocation(2 * text.size() + simdjson::SIMDJSON_PADDING);
  const simdjson::error_code allocated = parser.allocate(text.size(), kMaxJsonDepth);
  if (allocated == simdjson::MEMALLOC) throw std::bad_alloc();
  if (allocated != simdjson::SUCCESS) throw SceneError("$", "the document is too large");
  auto scene = std::make_unique<minihost::Scene>();
  try {
    Parse(parser, text.data(), text.size(), scene->Data());
    return scene;
  } catch (const JsonSyntaxFault&) {
  }
  scene.reset();
  std::optional<JsonFault> fault = FindJsonFault(text);
  if (!fault) throw SceneError(TextPosition{}, "the JSON parser refused the document");
  // The text before the fault's token, ended by a token that is never valid there.
  std::string prefix(text.substr(0, fault->cut));
  prefix += "@}";
  PaddedText padded = Pad(prefix);
  try {
    minihost::Scene before;
    Parse(parser, padded.bytes.get(), padded.length, before.Data());
  } catch (const JsonSyntaxFault&) {
  }
  throw SceneError(PositionOf(text, fault->offset), fault->message);
}

}  // namespace

std::unique_ptr<minihost::Scene> LoadScene(std::string_view bytes, unsigned threads) {
  PaddedText padded = Pad(bytes);
  return LoadPadded(padded.bytes.get(), padded.length, threads);
}

std::unique_ptr<minihost::Scene> LoadSceneFile(const std::string& path) {
  std::unique_ptr<PaddedFile> file;
  try {
    file = std::make_unique<PaddedFile>(path, simdjson::SIMDJSON_PADDING);
  } catch (const std::system_error& error) {
    throw SceneReadError(FileLabel(path) + ": cannot read: " + std::strerror(error.code().value()));
  }
  return LoadPadded(file->data(), file->size(), 1);
}

std::unique_ptr<PaddedFile> ReadSceneBytes(const std::string& path, std::string_view label,
                                           const std::function<void(size_t, size_t)>& progress,
                                           unsigned threads) {
  try {
    return std::make_unique<PaddedFile>(path, simdjson::SIMDJSON_PADDING, progress, threads);
  } catch (const std::system_error& error) {
    throw SceneReadError(FileLabel(label) + ": cannot read: " +
                         std::strerror(error.code().value()));
  }
}

std::unique_ptr<minihost::Scene> LoadScene(const PaddedFile& bytes, unsigned threads) {
  return LoadPadded(bytes.data(), bytes.size(), threads);
}

std::string SceneFileError::place() const {
  if (!position_) return path_;
  return std::to_string(position_->line) + ":" + std::to_string(position_->column);
}

std::string FileLabel(std::string_view file) {
  // Empty, or with a space at either end, a name would not show where it begins and ends.
  if (file.empty() || file.front() == ' ' || file.back() == ' ') return base::JsonQuotedText(file);
  for (const char c : file) {
    if (static_cast<unsigned char>(c) < 0x20) return base::JsonQuotedText(file);
  }
  return std::string(file);
}

std::string FormatSceneError(const std::string& file, const SceneFileError& error) {
  if (!error.placed()) return error.what();
  return FileLabel(file) + (error.position() ? ":" : ": ") + error.place() + ": " + error.what();
}

}  // namespace scenefile

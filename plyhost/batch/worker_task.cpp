/*
 * Writes a task as a flat run of length-prefixed fields and reads it back in the same order: mark,
 * scene, word count, words, file count, then an option and its bytes for each file. The encoder
 * and the decoder must change together, and the mark with them. The reader remembers its first
 * fault, so the decoder can read several fields before checking them.
 */
#include "plyhost/batch/worker_task.h"

#include "base/text.h"

namespace plyhost {
namespace {

// Changes whenever the fields change: a worker never reads another build's task.
constexpr std::string_view kMark = "plyhost-worker-task 1";

// "abc" becomes "3:abc,". The length counts bytes, so a field may itself hold colons, commas or
// NUL bytes.
void Put(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
  out += ',';
}

// Reads the fields of a task in order; any fault leaves it failed for good.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  // The view returned points into the task's bytes and must not outlive them. For "3:abc," the
  // colon is at 1, the comma is checked at 5 and at_ moves to 6.
  std::optional<std::string_view> Next() {
    const size_t colon = bytes_.find(':', at_);
    if (failed_ || colon == std::string_view::npos || colon == at_) return Fail();
    const std::optional<uint64_t> length = base::ParseDigits(bytes_.substr(at_, colon - at_), 10);
    // The bytes after the colon must exceed the length, which leaves room for the comma. Comparing
    // instead of adding keeps a huge length from overflowing.
    if (!length || bytes_.size() - colon - 1 <= *length) return Fail();
    // Shorter than the bytes, so it fits a size_t of any width.
    const size_t size = static_cast<size_t>(*length);
    if (bytes_[colon + 1 + size] != ',') return Fail();
    const std::string_view field = bytes_.substr(colon + 1, size);
    at_ = colon + 2 + size;
    return field;
  }

  std::optional<uint64_t> Count() {
    const std::optional<std::string_view> field = Next();
    if (!field) return std::nullopt;
    const std::optional<uint64_t> count = base::ParseDigits(*field, 10);
    // Each field takes at least three bytes: a count past that is no task.
    if (!count || *count > bytes_.size()) return Fail();
    return count;
  }

  // False when bytes are left over, which is how a task with something after it is refused.
  bool AtEnd() const { return !failed_ && at_ == bytes_.size(); }

 private:
  std::nullopt_t Fail() {
    failed_ = true;
    return std::nullopt;
  }

  std::string_view bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

std::string EncodeWorkerTask(const WorkerTask& task) {
  std::string out;
  Put(out, kMark);
  Put(out, std::to_string(task.scene));
  Put(out, std::to_string(task.words.size()));
  for (const std::string& word : task.words) Put(out, word);
  Put(out, std::to_string(task.inputs.files.size()));
  for (const InputBytes& file : task.inputs.files) {
    Put(out, file.option);
    Put(out, file.bytes);
  }
  return out;
}

std::optional<WorkerTask> DecodeWorkerTask(std::string_view bytes) {
  FieldReader fields(bytes);
  // A missing field compares unequal to the mark, so empty or malformed bytes are refused here
  // too.
  if (fields.Next() != kMark) return std::nullopt;
  WorkerTask task;
  const std::optional<uint64_t> scene = fields.Count();
  const std::optional<uint64_t> words = fields.Count();
  if (!scene || !words) return std::nullopt;
  task.scene = static_cast<size_t>(*scene);
  for (uint64_t i = 0; i < *words; ++i) {
    const std::optional<std::string_view> word = fields.Next();
    if (!word) return std::nullopt;
    task.words.emplace_back(*word);
  }
  const std::optional<uint64_t> files = fields.Count();
  if (!files) return std::nullopt;
  for (uint64_t i = 0; i < *files; ++i) {
    const std::optional<std::string_view> option = fields.Next();
    // If the option failed, this read fails as well, so one check covers the pair.
    const std::optional<std::string_view> content = fields.Next();
    if (!option || !content) return std::nullopt;
    task.inputs.files.push_back({std::string(*option), std::string(*content)});
  }
  if (!fields.AtEnd()) return std::nullopt;
  return task;
}

}  // namespace plyhost

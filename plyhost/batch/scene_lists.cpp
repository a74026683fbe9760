/*
 * The process the user started reads the lists' bytes, and a worker picks the same bytes out of
 * what it was sent. Both then pass them to WithListedScenes, which splits them and appends the
 * paths. Scenes are known by index between processes, so both sides must get the same lists in the
 * same order.
 */
#include "plyhost/batch/scene_lists.h"

#include "base/files.h"
#include "plyhost/cli/commands.h"
#include "plyhost/cli/standard_input.h"
#include "scenefile/scene_file.h"

namespace plyhost {

std::vector<std::string> ScenesOfList(std::string_view bytes, bool nullSeparated,
                                      const std::string& list) {
  const char end = nullSeparated ? '\0' : '\n';
  std::vector<std::string> scenes;
  size_t start = 0;
  size_t line = 1;
  while (start < bytes.size()) {
    size_t stop = bytes.find(end, start);
    // The last path needs no terminator; start then moves past the end and the loop stops.
    if (stop == std::string_view::npos) stop = bytes.size();
    std::string_view path = bytes.substr(start, stop - start);
    if (!nullSeparated) {
      if (!path.empty() && path.back() == '\r') path.remove_suffix(1);
      if (path.find('\0') != std::string_view::npos) {
        throw PlyhostError(kExitBadInput, scenefile::FileLabel(list) + ":" + std::to_string(line) +
                                              ": a NUL byte in a path (--null reads "
                                              "NUL-separated lists)");
      }
    }
    if (!path.empty()) scenes.emplace_back(path);
    start = stop + 1;
    ++line;
  }
  return scenes;
}

std::vector<std::string> ReadSceneLists(const RunOptions& options) {
  ValidateInputReaders(options);
  std::vector<std::string> lists;
  for (const std::string& list : options.filesFrom) {
    std::string reason;
    std::optional<std::string> bytes =
        base::ReadWholeFile(ReadablePath(list), base::FileKinds::kAnyButFolder, &reason);
    if (!bytes) {
      throw PlyhostError(kExitBadInput, scenefile::FileLabel(list) +
                                            ": cannot read the list of scenes (--files-from): " +
                                            reason);
    }
    lists.push_back(std::move(*bytes));
  }
  return lists;
}

std::vector<std::string> SentSceneLists(const RunOptions& options, const CallInputBytes& sent) {
  std::vector<std::string> lists;
  for (const InputBytes& file : sent.files) {
    if (file.option == kFilesFromOption) lists.push_back(file.bytes);
  }
  // A missing list would shift the scenes after it, and the worker's scene index would name
  // another scene.
  if (lists.size() != options.filesFrom.size()) {
    throw PlyhostError(kExitFailure, "the worker was not sent the call's --files-from lists");
  }
  return lists;
}

RunOptions WithListedScenes(const RunOptions& options, const std::vector<std::string>& lists) {
  // The copy keeps its filesFrom, so passing the result in again would append the listed scenes
  // twice.
  RunOptions call = options;
  for (size_t i = 0; i < lists.size() && i < options.filesFrom.size(); ++i) {
    for (std::string& scene : ScenesOfList(lists[i], options.nullSeparated, options.filesFrom[i])) {
      call.scenes.push_back(std::move(scene));
    }
  }
  return call;
}

}  // namespace plyhost

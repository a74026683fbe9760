/*
 * Works out the relative folder an input keeps under --out-dir by walking its path part by part,
 * purely as text and without touching the disk. Inputs that could lead outside that folder are
 * refused before or during the walk.
 */
#include "plyhost/batch/kept_folder.h"

#include <filesystem>
#include <string_view>

#include "plyhost/cli/commands.h"
#include "plyhost/cli/run_options.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr bool kWindowsPaths = std::filesystem::path::preferred_separator == '\\';

bool IsSeparator(char c) { return c == '/' || (kWindowsPaths && c == '\\'); }

[[noreturn]] void Refuse(const std::string& input, std::string_view why) {
  throw PlyhostError(kExitBadInput, "--parents: scene " + scenefile::FileLabel(input) + " " +
                                        std::string(why) + "; its folder cannot be kept under --out-dir");
}

}  // namespace

std::string KeptFolder(const std::string& input) {
  if (input == kStandardStream) Refuse(input, "is standard input");
  if (!input.empty() && IsSeparator(input[0])) Refuse(input, "is an absolute path");
  // A path such as C:scene.json has no leading separator, so the test above does not catch it.
  if (kWindowsPaths && input.size() >= 2 && input[1] == ':') Refuse(input, "names a drive");
  std::string kept;
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < input.size() && !IsSeparator(input[end])) ++end;
    if (end == input.size()) return kept;  // the last part is the file's name
    const std::string_view part = std::string_view(input).substr(start, end - start);
    if (part == "..") Refuse(input, "goes up a folder (..)");
    // An empty part comes from doubled separators; skipping it and the dot gives one spelling for
    // one folder.
    if (!part.empty() && part != ".") {
      if (!kept.empty()) kept += '/';
      kept += part;
    }
    start = end + 1;
  }
}

}  // namespace plyhost

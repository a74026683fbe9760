#include "plyhost/output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "plyhost/commands.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kJsonExtension = ".json";

size_t FileNameStart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

bool EndsWithJsonAnyCase(std::string_view name) {
  if (name.size() < kJsonExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kJsonExtension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kJsonExtension[i]) return false;
  }
  return true;
}

[[noreturn]] void Refuse(const std::string& line) { throw PlyhostError(kExitBadInput, line); }

bool SameFile(const struct stat& output, const std::string& input) {
  struct stat inputInfo {};
  const int got = input == "-" ? fstat(0, &inputInfo) : stat(input.c_str(), &inputInfo);
  return got == 0 && output.st_dev == inputInfo.st_dev && output.st_ino == inputInfo.st_ino;
}

}  // namespace


std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string DefaultOutputPath(const std::string& input, std::string_view suffix) {
  const std::string_view name = std::string_view(input).substr(FileNameStart(input));
  if (name.size() > kJsonExtension.size() && EndsWithJsonAnyCase(name)) {
    const size_t cut = input.size() - kJsonExtension.size();
    return input.substr(0, cut) + std::string(suffix) + input.substr(cut);
  }
  return input + std::string(suffix) + std::string(kJsonExtension);
}

std::string OutputExistsLine(const std::string& output) {
  return "output " + minihost::FileLabel(output) + " exists (--force replaces it)";
}

void CheckOutputPath(const std::string& output, const std::string& input, bool force) {
  CheckOutputPath(output, std::span<const std::string>(&input, 1), force, "-o");
}

void CheckOutputPath(const std::string& output, std::span<const std::string> inputs, bool force,
                     std::string_view option) {
  const std::string shown = minihost::FileLabel(output);
  const std::string name = output.substr(FileNameStart(output));
  if (name.empty() || name == "." || name == "..") {
    Refuse("output " + shown + " names a folder, not a file");
  }
  const std::string folder = FolderOf(output);
  struct stat folderInfo {};
  if (stat(folder.c_str(), &folderInfo) != 0) {
    Refuse("the output folder " + minihost::FileLabel(folder) + " does not exist");
  }
  if (!S_ISDIR(folderInfo.st_mode)) {
    Refuse("the output folder " + minihost::FileLabel(folder) + " is not a folder");
  }

  struct stat linkInfo {};
  if (lstat(output.c_str(), &linkInfo) != 0) {
    if (errno == ENOENT) return;
    Refuse("cannot check the output " + shown + ": " + std::strerror(errno));
  }
  struct stat outputInfo {};
  const bool reached = stat(output.c_str(), &outputInfo) == 0;
  for (const std::string& input : inputs) {
    if (reached && SameFile(outputInfo, input)) {
      Refuse("output " + shown + " is the input file" +
             (input == "-" ? " on standard input" : "") + ", which is never replaced");
    }
  }
  // A link that leads nowhere is replaced (with --force) like a file; one that leads to
  // anything but a regular file (a device, a pipe, a folder) never is.
  const bool linkToOther = S_ISLNK(linkInfo.st_mode) && reached && !S_ISREG(outputInfo.st_mode);
  if ((!S_ISREG(linkInfo.st_mode) && !S_ISLNK(linkInfo.st_mode)) || linkToOther) {
    Refuse("output " + shown + " exists and is not a file (" + std::string(option) +
           " - writes to standard output)");
  }
  if (!force) Refuse(OutputExistsLine(output));
}

}  // namespace plyhost

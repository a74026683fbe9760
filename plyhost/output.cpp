/*
 * Works out the default name of an output and refuses output paths that must not be written. The
 * checks run from the path's text to the disk: the name, the folder, a clash with an input, and
 * last whether something is already there. Nothing is created or changed here; a refusal is a
 * PlyhostError with kExitBadInput, and a plain return means the path passed.
 * CheckOutputInKeptFolder is the variant for folders that may not exist yet, and it joins the
 * common path when the folder does.
 */
#include "plyhost/output.h"

#include <filesystem>
#include <optional>

#include "plyhost/commands.h"
#include "plyhost/file_name_rules.h"
#include "plyhost/path_facts.h"
#include "plyhost/run_options.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kJsonExtension = ".json";
// Windows takes both separators and names drives ("C:\\"); POSIX has '/' only.
constexpr bool kWindowsPaths = std::filesystem::path::preferred_separator == '\\';
constexpr const char* kSeparators = kWindowsPaths ? "/\\" : "/";

// Without a separator the name starts at 0; a path that ends in one yields the path's size, so the
// name is empty and CheckOutputName refuses it.
size_t FileNameStart(const std::string& path) {
  const size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? 0 : slash + 1;
}

bool EndsWithJsonAnyCase(std::string_view name) {
  if (name.size() < kJsonExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kJsonExtension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    // Folds ASCII letters by hand, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kJsonExtension[i]) return false;
  }
  return true;
}

[[noreturn]] void Refuse(const std::string& line) { throw PlyhostError(kExitBadInput, line); }

}  // namespace

// Gives "/tmp" for "/tmp/a.json", "/" for "/a.json" and "." for "a.json". "/" and "." map to
// themselves, which CheckOutputInKeptFolder relies on to end its climb.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of(kSeparators);
  if (slash == std::string::npos) return ".";
  // The root keeps its separator: "/", "\\", "C:\\".
  if (slash == 0 || (kWindowsPaths && slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) { return path.substr(FileNameStart(path)); }

std::string DefaultOutputPath(const std::string& input, std::string_view suffix) {
  const std::string_view name = std::string_view(input).substr(FileNameStart(input));
  // The name must be longer than the extension. "scene.JSON" with "_Shadow" is cut at 10 - 5 = 5
  // and becomes "scene_Shadow.JSON", while a file named just ".json" becomes ".json_Shadow.json".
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

namespace {

void CheckOutputName(const std::string& output) {
  const std::string shown = minihost::FileLabel(output);
  const std::string name = output.substr(FileNameStart(output));
  if (name.empty() || name == "." || name == "..") {
    Refuse("output " + shown + " names a folder, not a file");
  }
  if (IsDeviceName(name)) Refuse("output " + shown + " is a device name on Windows");
}

}  // namespace

void CheckOutputInKeptFolder(const std::string& output, std::span<const std::string> inputs,
                             bool force) {
  std::string folder = FolderOf(output);
  if (KindReached(folder) != EntryKind::kNone) {
    CheckOutputPath(output, inputs, force, "-o");
    return;
  }
  CheckOutputName(output);
  // Nothing is there yet: the folders up to the first existing one are made.
  while (KindReached(folder) == EntryKind::kNone) {
    // For "a/b/out.json" with only "a" present, the climb goes from "a/b" to "a" and stops there.
    // When FolderOf returns its own argument there is nothing further up to check, and the path is
    // accepted.
    const std::string above = FolderOf(folder);
    if (above == folder) return;
    folder = above;
  }
  if (KindReached(folder) != EntryKind::kFolder) {
    Refuse("the output folder " + minihost::FileLabel(folder) + " is not a folder");
  }
}

void CheckOutputPath(const std::string& output, std::span<const std::string> inputs, bool force,
                     std::string_view option) {
  const std::string shown = minihost::FileLabel(output);
  const std::string name = output.substr(FileNameStart(output));
  CheckOutputName(output);
  const std::string folder = FolderOf(output);
  const EntryKind folderKind = KindReached(folder);
  if (folderKind == EntryKind::kNone) {
    Refuse("the output folder " + minihost::FileLabel(folder) + " does not exist");
  }
  if (folderKind != EntryKind::kFolder) {
    Refuse("the output folder " + minihost::FileLabel(folder) + " is not a folder");
  }

  // A name the file system takes for an input's (another case, trailing dots or spaces on
  // Windows) is that input, whether or not the system's identity says so.
  const std::optional<std::string> folderIdentity = IdentityText(folder);
  for (const std::string& input : inputs) {
    // Standard input has no name to compare, and an identically spelled name is left to the
    // SameFile test below, which applies once something exists at the output.
    if (input == kStandardStream || FileNameOf(input) == name) continue;
    if (FileNameKey(FileNameOf(input)) == FileNameKey(name) &&
        IdentityText(FolderOf(input)) == folderIdentity) {
      Refuse("output " + shown + " is the input file, which is never replaced");
    }
  }

  const EntryFacts entry = EntryAt(output);
  if (entry.kind == EntryKind::kNone) {
    // An empty error means that nothing is there, so the path is free and force does not matter;
    // with an error text the state is unknown, and the path is refused.
    if (entry.error.empty()) return;
    Refuse("cannot check the output " + shown + ": " + entry.error);
  }
  // EntryAt describes the entry itself, which can be a link, while KindReached tells what the link
  // leads to. Both are needed to tell a dangling link from one to a device.
  const EntryKind reached = KindReached(output);
  for (const std::string& input : inputs) {
    const bool fromInput = input == kStandardStream;
    const bool same = fromInput ? SameFileAsStandardInput(output) : SameFile(output, input);
    // This comes before the test of force, so --force cannot make an input replaceable.
    if (reached != EntryKind::kNone && same) {
      Refuse("output " + shown + " is the input file" +
             (fromInput ? " on standard input" : "") + ", which is never replaced");
    }
  }
  // A link that leads nowhere is replaced (with --force) like a file; one that leads to
  // anything but a regular file (a device, a pipe, a folder) never is.
  const bool linkToOther =
      entry.kind == EntryKind::kLink && reached != EntryKind::kNone && reached != EntryKind::kFile;
  if ((entry.kind != EntryKind::kFile && entry.kind != EntryKind::kLink) || linkToOther) {
    Refuse("output " + shown + " exists and is not a file (" + std::string(option) +
           " - writes to standard output)");
  }
  if (!force) Refuse(OutputExistsLine(output));
}

}  // namespace plyhost

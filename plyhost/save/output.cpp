/*
 * Splits paths as text, derives default output names from them and refuses outputs that must not
 * be written. The checks run from cheap to costly: first the name alone, then the folder, then
 * what already stands at the path. Each refusal is thrown, so a check may rely on those before it
 * having passed. Nothing here creates or changes a file, and the answer holds only for the moment
 * of the check.
 */
#include "plyhost/save/output.h"

#include <filesystem>
#include <optional>

#include "plyhost/cli/commands.h"
#include "base/files.h"
#include "plyhost/cli/run_options.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kJsonExtension = ".json";
// Windows takes both separators and names drives ("C:\\"); POSIX has '/' only.
constexpr bool kWindowsPaths = std::filesystem::path::preferred_separator == '\\';
// find_last_of takes this as a set of characters, so on Windows whichever separator comes last
// ends the folder.
constexpr const char* kSeparators = kWindowsPaths ? "/\\" : "/";

size_t FileNameStart(const std::string& path) {
  const size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? 0 : slash + 1;
}

// Folds only A to Z by hand, so the result does not depend on the locale.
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

}  // namespace

// Works on the text alone: "a/b.json" gives "a", "b.json" gives "." and "/b.json" gives "/". The
// root and "." give themselves, which is what ends the climb in CheckOutputInKeptFolder.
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
  // The name must be longer than the extension: with suffix "-x", "a/s.JSON" becomes "a/s-x.JSON",
  // but a file named just ".json" becomes ".json-x.json".
  if (name.size() > kJsonExtension.size() && EndsWithJsonAnyCase(name)) {
    const size_t cut = input.size() - kJsonExtension.size();
    return input.substr(0, cut) + std::string(suffix) + input.substr(cut);
  }
  return input + std::string(suffix) + std::string(kJsonExtension);
}

std::string OutputExistsLine(const std::string& output) {
  return "output " + scenefile::FileLabel(output) + " exists (--force replaces it)";
}

void CheckOutputPath(const std::string& output, const std::string& input, bool force) {
  CheckOutputPath(output, std::span<const std::string>(&input, 1), force, "-o");
}

namespace {

void CheckOutputName(const std::string& output) {
  const std::string shown = scenefile::FileLabel(output);
  const std::string name = output.substr(FileNameStart(output));
  // The name is empty when the path ends in a separator, as in "out/".
  if (name.empty() || name == "." || name == "..") {
    Refuse("output " + shown + " names a folder, not a file");
  }
  if (base::IsDeviceName(name)) Refuse("output " + shown + " is a device name on Windows");
}

}  // namespace

void CheckOutputInKeptFolder(const std::string& output, std::span<const std::string> inputs,
                             bool force) {
  std::string folder = FolderOf(output);
  // Whatever stands at the folder's path, even a file, goes to the full check, which refuses what
  // is not a folder. The climb below is only for a folder that is missing.
  if (base::KindReached(folder) != base::EntryKind::kNone) {
    CheckOutputPath(output, inputs, force, "-o");
    return;
  }
  CheckOutputName(output);
  // Nothing is there yet: the folders up to the first existing one are made.
  while (base::KindReached(folder) == base::EntryKind::kNone) {
    const std::string above = FolderOf(folder);
    // A folder that is its own parent is the top of the path, so there is nothing further up to
    // check and the loop would not end without this return.
    if (above == folder) return;
    folder = above;
  }
  if (base::KindReached(folder) != base::EntryKind::kFolder) {
    Refuse("the output folder " + scenefile::FileLabel(folder) + " is not a folder");
  }
}

void CheckOutputPath(const std::string& output, std::span<const std::string> inputs, bool force,
                     std::string_view option) {
  const std::string shown = scenefile::FileLabel(output);
  const std::string name = output.substr(FileNameStart(output));
  CheckOutputName(output);
  const std::string folder = FolderOf(output);
  const base::EntryKind folderKind = base::KindReached(folder);
  if (folderKind == base::EntryKind::kNone) {
    Refuse("the output folder " + scenefile::FileLabel(folder) + " does not exist");
  }
  if (folderKind != base::EntryKind::kFolder) {
    Refuse("the output folder " + scenefile::FileLabel(folder) + " is not a folder");
  }

  // A name the file system takes for an input's (another case, trailing dots or spaces on
  // Windows) is that input, whether or not the system's identity says so.
  const std::optional<std::string> folderIdentity = base::IdentityText(folder);
  for (const std::string& input : inputs) {
    // An identical name is left to the identity check further down. This loop is for names that
    // differ as text but share a key, and it refuses them only when both folders have the same
    // identity.
    if (input == kStandardStream || FileNameOf(input) == name) continue;
    if (base::FileNameKey(FileNameOf(input)) == base::FileNameKey(name) &&
        base::IdentityText(FolderOf(input)) == folderIdentity) {
      Refuse("output " + shown + " is the input file, which is never replaced");
    }
  }

  const base::EntryFacts entry = base::EntryAt(output);
  if (entry.kind == base::EntryKind::kNone) {
    // No entry and no error means the path is free. With an error the lookup itself failed, which
    // must not pass for a free path.
    if (entry.error.empty()) return;
    Refuse("cannot check the output " + shown + ": " + entry.error);
  }
  // entry describes what stands at the path itself, a link included, while reached is what a link
  // leads to; a link that leads nowhere gives kLink and kNone.
  const base::EntryKind reached = base::KindReached(output);
  // Runs before force is looked at, so force cannot make an input replaceable.
  for (const std::string& input : inputs) {
    const bool fromInput = input == kStandardStream;
    const bool same = fromInput ? base::SameFileAsStandardInput(output) : base::SameFile(output, input);
    if (reached != base::EntryKind::kNone && same) {
      Refuse("output " + shown + " is the input file" +
             (fromInput ? " on standard input" : "") + ", which is never replaced");
    }
  }
  // A link that leads nowhere is replaced (with --force) like a file; one that leads to
  // anything but a regular file (a device, a pipe, a folder) never is.
  const bool linkToOther =
      entry.kind == base::EntryKind::kLink && reached != base::EntryKind::kNone && reached != base::EntryKind::kFile;
  if ((entry.kind != base::EntryKind::kFile && entry.kind != base::EntryKind::kLink) || linkToOther) {
    Refuse("output " + shown + " exists and is not a file (" + std::string(option) +
           " - writes to standard output)");
  }
  // Comes last, so the hint about --force is given only for an output that --force would really
  // replace.
  if (!force) Refuse(OutputExistsLine(output));
}

}  // namespace plyhost

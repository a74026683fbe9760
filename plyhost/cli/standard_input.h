// `-` as an input file: the process's standard input, read from descriptor 0 itself
// (base/files.h) where it stands, never reopened by name. Every input that takes
// `-` (a scene of check or run, --recipe, --ui-script; a file list) reads through
// ReadablePath, and a call has at most one reader of standard input: RequireOneReader
// throws PlyhostError (exit status 2) naming the first two that ask for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plyhost {

bool IsStandardInput(std::string_view path);

// The path a FileReader opens for an input as given: standard input's for `-`.
std::string ReadablePath(const std::string& given);

// One input of the call that may be `-`, and how a message names it ("the scene",
// "--recipe").
struct InputReader {
  std::string_view what;
  const std::optional<std::string>* path;
};

// `command` begins the refusal ("run", "check").
void RequireOneReader(std::string_view command, const std::vector<InputReader>& readers);

}  // namespace plyhost

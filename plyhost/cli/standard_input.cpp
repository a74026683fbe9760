/*
 * Maps a `-` given as an input to the path the file readers open for standard input, and refuses a
 * call in which two inputs ask for it.
 */
#include "plyhost/cli/standard_input.h"

#include "base/files.h"
#include "plyhost/cli/commands.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

bool IsStandardInput(std::string_view path) { return path == kStandardStream; }

std::string ReadablePath(const std::string& given) {
  return IsStandardInput(given) ? std::string(base::kStandardInputPath) : given;
}

void RequireOneReader(std::string_view command, const std::vector<InputReader>& readers) {
  std::string_view first;
  for (const InputReader& reader : readers) {
    // The inner optional is empty for an option not given; the pointer to it must not be null.
    if (!*reader.path || !IsStandardInput(**reader.path)) continue;
    // An empty `first` means no reader found yet, so each `what` must be non-empty or a second
    // reader would pass unnoticed.
    if (first.empty()) {
      first = reader.what;
      continue;
    }
    throw PlyhostError(kExitBadInput, std::string(command) +
                                          ": standard input (-) can be read only once in a call, "
                                          "not by both " + std::string(first) + " - and " +
                                          std::string(reader.what) + " -");
  }
}

}  // namespace plyhost

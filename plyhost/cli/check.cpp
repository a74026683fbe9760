// plyhost check [--json] [-q] SCENE.json...: validates each scene document in the order
// given and goes on with the next file after a fault. The text form prints a summary line
// per good file on standard output (after "FILE: " when more than one file is given) and
// a fault line per bad one on standard error; --json prints one JSON object a line per
// file on standard output, good or bad; -q prints nothing. The exit status is 1 when a
// file could not be read (or loaded for want of memory), else 2 when any was bad, else 0.
#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "plyhost/cli/commands.h"
#include "plyhost/cli/run_options.h"
#include "plyhost/cli/standard_input.h"
#include "plyhost/standard_streams.h"
#include "plyhost/report/summary.h"
#include "plyhost/cli/utf8_names.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

struct CheckOptions {
  std::vector<std::string> files;
  bool json = false;
  bool quiet = false;
};

// What checking one file found: a summary, or a fault and its place.
struct FileVerdict {
  int status = kExitDone;
  minihost::SceneSummary summary;
  std::string line;     // the fault line after "plyhost: "
  std::string error;    // the fault without the file's name
  std::string path;     // a fault of the format's JSON path
  std::optional<scenefile::TextPosition> position;  // a fault of the text's place
};

std::string WithoutLabel(const std::string& line, const std::string& file) {
  const std::string prefix = scenefile::FileLabel(file) + ": ";
  return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : line;
}

FileVerdict CheckFile(const std::string& file) {
  FileVerdict verdict;
  try {
    verdict.summary = minihost::Summarize(
        *scenefile::LoadScene(*scenefile::ReadSceneBytes(ReadablePath(file), file, {})));
  } catch (const scenefile::SceneReadError& error) {
    verdict.status = kExitFailure;
    verdict.line = error.what();
  } catch (const scenefile::SceneFileError& error) {
    verdict.status = kExitBadInput;
    verdict.line = scenefile::FormatSceneError(file, error);
    verdict.error = error.placed() ? error.place() + ": " + error.what() : error.what();
    verdict.path = error.path();
    verdict.position = error.position();
  } catch (const PlyhostError& error) {
    verdict.status = error.status();
    verdict.line = error.what();
  } catch (const std::bad_alloc&) {
    verdict.status = kExitFailure;
    verdict.line = scenefile::FileLabel(file) + ": out of memory";
  }
  if (verdict.status != kExitDone && verdict.error.empty()) verdict.error = WithoutLabel(verdict.line, file);
  return verdict;
}

std::string Count(const char* key, int64_t value) {
  return ", \"" + std::string(key) + "\": " + std::to_string(value);
}

std::string JsonLine(const std::string& file, const FileVerdict& v) {
  std::string line = "{\"file\": " + JsonQuoted(file);
  if (v.status == kExitDone) {
    const minihost::SceneSummary& s = v.summary;
    line += ", \"ok\": true" + Count("models", s.models) + Count("groups", s.groups) +
            Count("decalClips", s.decalClips) + Count("lights", s.lights) +
            Count("cameras", s.cameras) + Count("nodes", s.nodes) +
            Count("properties", s.properties) + Count("keys", s.keys);
  } else {
    line += ", \"ok\": false, \"error\": " + JsonQuoted(v.error);
    if (!v.path.empty()) line += ", \"path\": " + JsonQuoted(v.path);
    if (v.position) line += Count("line", v.position->line) + Count("column", v.position->column);
  }
  return line + "}\n";
}

void PrintSummary(const std::string& label, const minihost::SceneSummary& s) {
  std::printf("%smodels %lld; groups %lld; decal clips %lld; lights %lld; cameras %lld; nodes %lld; "
              "properties %lld; keys %lld\n",
              label.c_str(), static_cast<long long>(s.models), static_cast<long long>(s.groups),
              static_cast<long long>(s.decalClips), static_cast<long long>(s.lights),
              static_cast<long long>(s.cameras), static_cast<long long>(s.nodes),
              static_cast<long long>(s.properties), static_cast<long long>(s.keys));
}

int RunCheck(const CheckOptions& options) {
  const std::vector<std::string>& files = options.files;
  RequireUtf8Names(std::vector<std::optional<std::string>>(files.begin(), files.end()));
  if (std::count(files.begin(), files.end(), std::string(kStandardStream)) > 1) {
    throw PlyhostError(kExitBadInput, "check: standard input (-) can be read as a scene only once");
  }
  int status = kExitDone;
  for (const std::string& file : files) {
    const FileVerdict verdict = CheckFile(file);
    if (verdict.status != kExitDone && status != kExitFailure) status = verdict.status;
    if (options.quiet) continue;
    if (options.json) {
      std::fputs(JsonLine(file, verdict).c_str(), stdout);
    } else if (verdict.status == kExitDone) {
      PrintSummary(files.size() > 1 ? scenefile::FileLabel(file) + ": " : "", verdict.summary);
    } else {
      std::fprintf(stderr, "plyhost: %s\n", verdict.line.c_str());
      std::fflush(stderr);
    }
    FlushStandardOutput();
  }
  return status;
}

}  // namespace

void AddCheckCommand(CLI::App& app, CommandRun& run) {
  CLI::App* check = app.add_subcommand(
      "check", "Validate scene documents; print a summary line for each, in order (exit 2 if any is bad)");
  auto options = std::make_shared<CheckOptions>();
  check->add_option("SCENE.json", options->files, "The scene documents (- for standard input)")
      ->required();
  check->add_flag("--json", options->json,
                  "Print one JSON object a line per file, good or bad, on standard output");
  check->add_flag("-q,--quiet", options->quiet,
                  "Print nothing; only the exit status says (1 unreadable, 2 bad input)");
  check->callback([&run, options] { run = [options] { return RunCheck(*options); }; });
}

}  // namespace plyhost

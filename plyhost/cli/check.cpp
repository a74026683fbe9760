// plyhost check SCENE.json...: validates each scene document in the order given and prints
// its summary line on standard output (after "FILE: " when more than one file is given),
// or its fault line on standard error, then goes on with the next file. The exit status is
// 2 when any file was bad (1 when one could not be loaded for want of memory), else 0.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "plyhost/cli/commands.h"
#include "plyhost/cli/run_options.h"
#include "plyhost/cli/standard_input.h"
#include "plyhost/standard_streams.h"
#include "plyhost/cli/utf8_names.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

void PrintSummary(const std::string& label, const minihost::SceneSummary& s) {
  std::printf("%smodels %lld; groups %lld; decal clips %lld; lights %lld; cameras %lld; nodes %lld; "
              "properties %lld; keys %lld\n",
              label.c_str(), static_cast<long long>(s.models), static_cast<long long>(s.groups),
              static_cast<long long>(s.decalClips), static_cast<long long>(s.lights),
              static_cast<long long>(s.cameras), static_cast<long long>(s.nodes),
              static_cast<long long>(s.properties), static_cast<long long>(s.keys));
  FlushStandardOutput();
}

}  // namespace

void AddCheckCommand(CLI::App& app, CommandRun& run) {
  CLI::App* check = app.add_subcommand(
      "check", "Validate scene documents; print a summary line for each, in order (exit 2 if any is bad)");
  auto files = std::make_shared<std::vector<std::string>>();
  check->add_option("SCENE.json", *files, "The scene documents (- for standard input)")->required();
  check->callback([&run, files] {
    run = [files] {
      RequireUtf8Names(std::vector<std::optional<std::string>>(files->begin(), files->end()));
      if (std::count(files->begin(), files->end(), std::string(kStandardStream)) > 1) {
        throw PlyhostError(kExitBadInput,
                           "check: standard input (-) can be read as a scene only once");
      }
      int status = 0;
      for (const std::string& file : *files) {
        const std::string label = files->size() > 1 ? scenefile::FileLabel(file) + ": " : "";
        try {
          PrintSummary(label, minihost::Summarize(*LoadInputScene(file)));
        } catch (const PlyhostError& error) {
          std::fprintf(stderr, "plyhost: %s\n", error.what());
          std::fflush(stderr);
          if (status != kExitFailure) status = error.status();
        }
      }
      return status;
    };
  });
}

}  // namespace plyhost

// plyhost check SCENE.json...: validates each scene document in the order given and prints
// its summary line on standard output, or its fault line on standard error, then goes on
// with the next file. The exit status is 2 when any file was bad, else 0.
#include <cstdio>
#include <string>
#include <vector>

#include "minihost/plyhost_commands.h"

namespace plyhost {
namespace {

void PrintSummary(const minihost::SceneSummary& s) {
  std::printf("models %lld; groups %lld; decal clips %lld; lights %lld; cameras %lld; nodes %lld; "
              "properties %lld; keys %lld\n",
              static_cast<long long>(s.models), static_cast<long long>(s.groups),
              static_cast<long long>(s.decalClips), static_cast<long long>(s.lights),
              static_cast<long long>(s.cameras), static_cast<long long>(s.nodes),
              static_cast<long long>(s.properties), static_cast<long long>(s.keys));
  std::fflush(stdout);
}

}  // namespace

void AddCheckCommand(CLI::App& app, CommandRun& run) {
  CLI::App* check = app.add_subcommand(
      "check", "Validate scene documents; print a summary line for each, in order (exit 2 if any is bad)");
  auto files = std::make_shared<std::vector<std::string>>();
  check->add_option("SCENE.json", *files, "The scene documents")->required();
  check->callback([&run, files] {
    run = [files] {
      int status = 0;
      for (const std::string& file : *files) {
        try {
          PrintSummary(minihost::Summarize(*LoadInputScene(file)));
        } catch (const PlyhostError& error) {
          std::fprintf(stderr, "plyhost: %s\n", error.what());
          std::fflush(stderr);
          status = error.status();
        }
      }
      return status;
    };
  });
}

}  // namespace plyhost

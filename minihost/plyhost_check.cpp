// plyhost check SCENE.json: validates a scene document and prints its summary line.
#include <cstdio>

#include "minihost/plyhost_commands.h"

namespace plyhost {

void AddCheckCommand(CLI::App& app, CommandRun& run) {
  CLI::App* check = app.add_subcommand("check", "Validate a scene document and print a summary");
  auto file = std::make_shared<std::string>();
  check->add_option("SCENE.json", *file, "The scene document")->required();
  check->callback([&run, file] {
    run = [file] {
      std::unique_ptr<minihost::Scene> scene = LoadInputScene(*file);
      minihost::SceneSummary s = minihost::Summarize(*scene);
      std::printf("models %lld; groups %lld; decal clips %lld; lights %lld; cameras %lld; nodes %lld; "
                  "properties %lld; keys %lld\n",
                  static_cast<long long>(s.models), static_cast<long long>(s.groups),
                  static_cast<long long>(s.decalClips), static_cast<long long>(s.lights),
                  static_cast<long long>(s.cameras), static_cast<long long>(s.nodes),
                  static_cast<long long>(s.properties), static_cast<long long>(s.keys));
      return 0;
    };
  });
}

}  // namespace plyhost

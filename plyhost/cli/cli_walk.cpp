/*
 * Filters and classifies what a CLI11 app holds, keeping no state of its own. The tests on a value
 * go by the option's type name: ValueWords splits it at '|', and ValueIsPath and ValueIsWordList
 * build on that split. The pointers returned belong to the app and last no longer than it does.
 */
#include "plyhost/cli/cli_walk.h"

#include <algorithm>

namespace plyhost {

std::vector<const CLI::App*> VisibleCommands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App* command) { return !command->get_group().empty(); });
}

std::vector<const CLI::Option*> VisibleOptions(const CLI::App& command) {
  std::vector<const CLI::Option*> options = command.get_options(
      [](const CLI::Option* option) { return !option->get_group().empty(); });
  // The stable form keeps the order of adding within both halves; std::partition may shuffle them.
  std::stable_partition(options.begin(), options.end(),
                        [](const CLI::Option* option) { return option->nonpositional(); });
  return options;
}

std::vector<std::string> OptionNames(const CLI::Option& option) {
  std::vector<std::string> names;
  for (const std::string& name : option.get_snames()) names.push_back("-" + name);
  for (const std::string& name : option.get_lnames()) names.push_back("--" + name);
  return names;
}

bool TakesValue(const CLI::Option& option) { return option.get_expected_max() > 0; }

std::vector<std::string> ValueWords(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  if (type.find('|') == std::string::npos) return {};
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    const size_t end = type.find('|', start);
    // For the last word `end` is npos, and substr cuts the overlong count to what is left:
    // "headless|qt" gives "headless", then "qt".
    words.push_back(type.substr(start, end - start));
    if (end == std::string::npos) return words;
    start = end + 1;
  }
}

bool ValueIsPath(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  return type == "PATH" || type == "FILE" || (!option.nonpositional() && ValueWords(option).empty());
}

bool ValueIsFolder(const CLI::Option& option) { return option.get_type_name() == "DIR"; }

bool ValueIsWordList(const CLI::Option& option) {
  return !ValueWords(option).empty() &&
         option.get_description().find("comma-separated") != std::string::npos;
}

bool NamesScenes(const CLI::Option& option) {
  const std::string& name = option.get_name();
  // More than five characters means that something stands before ".json".
  return !option.nonpositional() && name.size() > 5 && name.ends_with(".json");
}

}  // namespace plyhost

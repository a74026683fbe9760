// Reading a CLI11 app for the generated documents: its visible subcommands and options
// in the order they were added (hidden ones, those in the group "", left out), and what
// an option's value looks like.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace plyhost {

std::vector<const CLI::App*> VisibleCommands(const CLI::App& app);
// Positionals last, as they stand in the synopsis.
std::vector<const CLI::Option*> VisibleOptions(const CLI::App& command);

// Every name of a non-positional option: "-o", "--output".
std::vector<std::string> OptionNames(const CLI::Option& option);
bool TakesValue(const CLI::Option& option);
// The words a value may be, from a value name such as "headless|qt"; empty when the
// value is free.
std::vector<std::string> ValueWords(const CLI::Option& option);
// Whether the value names a file or folder: PATH, FILE, or a positional without words.
bool ValueIsPath(const CLI::Option& option);
// Whether the value names a folder: DIR.
bool ValueIsFolder(const CLI::Option& option);
// Whether the value is a comma-separated list of the value words (its help says so).
bool ValueIsWordList(const CLI::Option& option);
// Whether a positional names scene documents (SCENE.json), `-` among them.
bool NamesScenes(const CLI::Option& option);

}  // namespace plyhost

// The examples and exit statuses plyhost's help shows beside its options: one table each,
// read by the help footers, the man page and nothing else, so they are written once.
// UsageFooter(command) is the footer of that subcommand's help ("" for the program's own).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace plyhost {

struct UsageExample {
  std::string_view command;  // the subcommand it shows
  std::string_view line;
  std::string_view what;
};

struct ExitStatusNote {
  int status;
  std::string_view commands;  // the subcommands that end with it, separated by spaces
  std::string_view meaning;
};

std::span<const UsageExample> UsageExamples();
std::span<const ExitStatusNote> ExitStatusNotes();

bool NoteApplies(std::string_view commands, std::string_view command);

std::string UsageFooter(std::string_view command);

}  // namespace plyhost

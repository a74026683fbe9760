#include "plyhost/cli/man_page.h"

#include "plyhost/cli/cli_walk.h"
#include "plyhost/cli/usage_notes.h"

namespace plyhost {
namespace {

// Text as roff shows it literally: backslashes and minus signs escaped, and a line that
// would start with a control character guarded.
std::string Roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

std::string OptionLabel(const CLI::Option& option) {
  std::string label;
  for (const std::string& name : OptionNames(option)) {
    label += (label.empty() ? "" : ", ") + std::string("\\fB") + Roff(name) + "\\fR";
  }
  if (!option.nonpositional()) return "\\fI" + Roff(option.get_name()) + "\\fR";
  if (TakesValue(option)) label += " \\fI" + Roff(option.get_type_name()) + "\\fR";
  return label;
}

std::string Synopsis(const CLI::App& command) {
  std::string line = ".B plyhost " + Roff(command.get_name()) + "\n[\\fIOPTIONS\\fR]";
  for (const CLI::Option* option : VisibleOptions(command)) {
    if (option->nonpositional()) continue;
    const bool many = option->get_expected_max() > 1;
    const std::string name = "\\fI" + Roff(option->get_name()) + "\\fR" + (many ? "..." : "");
    line += option->get_required() ? " " + name : " [" + name + "]";
  }
  return line + "\n.br\n";
}

}  // namespace

std::string ManPage(const CLI::App& app) {
  const std::vector<const CLI::App*> commands = VisibleCommands(app);
  std::string page = ".TH PLYHOST 1 \"\" \"plyforge " PLYFORGE_VERSION "\" \"User Commands\"\n";
  page += ".SH NAME\nplyhost \\- " + Roff(app.get_description()) + "\n";

  page += ".SH SYNOPSIS\n";
  for (const CLI::App* command : commands) page += Synopsis(*command);
  page += ".B plyhost\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n";

  page += ".SH DESCRIPTION\n" + Roff(app.get_description()) +
          ". It loads the module plyforge.hxt the way the animation application loads a "
          "plug-in, calls its menu command on a scene document, answers the module's dialogs "
          "from options, from a dialog script or through a person, and saves the result "
          "atomically; the input is never replaced.\n";

  page += ".SH COMMANDS\n";
  for (const CLI::App* command : commands) {
    page += ".SS " + Roff(command->get_name()) + "\n" + Roff(command->get_description()) + ".\n";
    for (const CLI::Option* option : VisibleOptions(*command)) {
      page += ".TP\n" + OptionLabel(*option) + "\n" + Roff(option->get_description()) + "\n";
    }
  }

  page += ".SH EXAMPLES\n";
  for (const UsageExample& example : UsageExamples()) {
    page += ".TP\n.B " + Roff(example.line) + "\n" + Roff(example.what) + "\n";
  }

  page += ".SH EXIT STATUS\n";
  for (const ExitStatusNote& note : ExitStatusNotes()) {
    page += ".TP\n.B " + std::to_string(note.status) + "\n" + Roff(note.meaning) + " (" +
            Roff(note.commands) + ").\n";
  }

  page += ".SH FILES\n"
          "Without \\fB\\-\\-module\\fR, plyhost loads the first plyforge.hxt it finds: beside "
          "the plyhost executable, then in the library folder at its place relative to the "
          "executable (../lib/plyforge/ in an install), then in the library folder of the "
          "configured install location. The Qt dialog backend libplyui_qt.so (package "
          "plyforge-qt) is looked for in the same places, only for \\fB\\-\\-ui qt\\fR. A "
          "translated language module is plyforge.lng beside plyforge.hxt.\n";
  page += ".SH ENVIRONMENT\n"
          ".TP\n.B PLYHOST_NO_LAUNCH\n"
          "When 1, mail and browser launches are only printed, as with "
          "\\fB\\-\\-no\\-launch\\fR.\n"
          ".TP\n.B DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
          "\\fB\\-\\-ui qt\\fR needs one of them to name a display or Qt platform.\n";
  return page;
}

}  // namespace plyhost

/*
 * Builds the whole roff page as one string, section by section, from a CLI11 app and a few tables.
 * ManPage drives the work: it takes the visible subcommands once and walks them for the synopsis,
 * the description and the options, with the helpers above it returning finished pieces of roff.
 * Names and help texts read from the app or the tables go through Roff exactly once on their way
 * in. The literal pieces are already roff, escaped by hand, and must not pass through it.
 */
#include "plyhost/cli/man_page.h"

#include <algorithm>
#include <vector>

#include "plyhost/cli/cli_walk.h"
#include "plyhost/module/pass_kinds.h"
#include "plyhost/cli/usage_notes.h"

namespace plyhost {
namespace {

// Text as roff shows it literally: backslashes and minus signs escaped, and a line that
// would start with a control character guarded.
std::string Roff(std::string_view text) {
  // The text is treated as if it began a line, since the function can't see where the caller puts
  // it. In mid-line the guard \& is merely a zero-width character. For example ".a-b" becomes
  // "\&.a\-b".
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
    // Taken from the input character, not from what was added to out, so a control character after
    // a newline inside the text is guarded too.
    lineStart = c == '\n';
  }
  return out;
}

// The tag line of one option's .TP entry. An option with the names -o and --output and the value
// name FILE gives both names in bold, joined by ", ", then FILE in italics. A positional has no
// dashed names to show, so its plain name is returned and the label built so far is dropped.
std::string OptionLabel(const CLI::Option& option) {
  std::string label;
  for (const std::string& name : OptionNames(option)) {
    label += (label.empty() ? "" : ", ") + std::string("\\fB") + Roff(name) + "\\fR";
  }
  if (!option.nonpositional()) return "\\fI" + Roff(option.get_name()) + "\\fR";
  if (TakesValue(option)) label += " \\fI" + Roff(option.get_type_name()) + "\\fR";
  return label;
}

// Dashed options are summed up as [OPTIONS]; positionals are spelt out one by one. The run
// command's SCENE.json fills a vector and is not required, so it appears in brackets with "..."
// after the name.
std::string Synopsis(const CLI::App& command) {
  std::string line = ".B plyhost " + Roff(command.get_name()) + "\n[\\fIOPTIONS\\fR]";
  for (const CLI::Option* option : VisibleOptions(command)) {
    if (option->nonpositional()) continue;
    const bool many = option->get_expected_max() > 1;
    const std::string name = "\\fI" + Roff(option->get_name()) + "\\fR" + (many ? "..." : "");
    line += option->get_required() ? " " + name : " [" + name + "]";
  }
  // The break keeps the next subcommand's synopsis from being filled onto the same output line.
  return line + "\n.br\n";
}

// The option groups of one subcommand, in the order their first options were added.
std::vector<std::string> OptionGroups(const std::vector<const CLI::Option*>& options) {
  std::vector<std::string> groups;
  for (const CLI::Option* option : options) {
    if (!option->nonpositional()) continue;
    // A linear search rather than a set, because the order of first appearance has to survive.
    if (std::find(groups.begin(), groups.end(), option->get_group()) == groups.end()) {
      groups.push_back(option->get_group());
    }
  }
  return groups;
}

// CLI11 names the default group "OPTIONS"; the page's headings are in sentence case.
std::string GroupHeading(const CLI::App& command, const std::string& group) {
  const std::string name = group == "OPTIONS" || group == "Options" ? "general" : group;
  return Roff(command.get_name()) + ": " + Roff(name);
}

// Each row of kPassKinds becomes one tagged paragraph, so a new kind in the table appears here by
// itself. The full stop after the changes text is added here, so the table's text goes without
// one. The closing paragraph is fixed text and has to be kept in step with the table by hand.
std::string PassesSection() {
  std::string section =
      ".SH PASSES\n"
      "Each pass writes the scene with its suffix (robot.json \\(-> robot_Shadow.json, the "
      "choreography Robot \\(-> Robot_Shadow) and changes these properties; each value is "
      "stored at time 0, after the keys of an animated property are cleared.\n";
  for (const PassKindInfo& kind : kPassKinds) {
    section += ".TP\n\\fB" + Roff(kind.word) + "\\fR (" + Roff(kind.suffix) + ")\n" +
               Roff(kind.changes) + ".\n";
  }
  section += ".PP\nA list (\\fB\\-\\-pass shadow,dof\\fR) or \\fBall\\fR (the four fixed "
             "passes) prepares several passes of each scene, each from the scene as read.\n";
  return section;
}

}  // namespace

std::string ManPage(const CLI::App& app) {
  const std::vector<const CLI::App*> commands = VisibleCommands(app);
  // The empty third argument holds the date's place, so that the version and the manual's name
  // stay in their own positions.
  std::string page = ".TH PLYHOST 1 \"\" \"plyforge " PLYFORGE_VERSION "\" \"User Commands\"\n";
  page += ".SH NAME\nplyhost \\- prepare render passes of scene documents with the Plyforge "
          "module\n";

  page += ".SH SYNOPSIS\n";
  for (const CLI::App* command : commands) page += Synopsis(*command);
  page += ".B plyhost\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n";

  // The app's description is continued by ". It loads", so it must be a phrase without a final
  // full stop. The subcommands' descriptions below get theirs added in the same way.
  page += ".SH DESCRIPTION\n" + Roff(app.get_description()) +
          ". It loads the module plyforge.hxt the way the animation application loads a "
          "plug-in, calls its menu command on a scene document, answers the module's dialogs "
          "from options, from a recipe, from a dialog script or through a person, and saves "
          "the result atomically beside the input or where asked; the input is never "
          "replaced, and an existing output only with \\fB\\-\\-force\\fR.\n";
  page += ".PP\nThe subcommands:\n";
  for (const CLI::App* command : commands) {
    page += ".TP\n.B " + Roff(command->get_name()) + "\n" + Roff(command->get_description()) + ".\n";
  }
  page += PassesSection();

  page += ".SH OPTIONS\n";
  // For each heading the options are gone through again and filtered by group, so options of one
  // group come together even when they were added far apart. In run, --parents is added among the
  // batch options but is listed under Outputs. A subcommand with no dashed options gets no
  // heading.
  for (const CLI::App* command : commands) {
    const std::vector<const CLI::Option*> options = VisibleOptions(*command);
    for (const std::string& group : OptionGroups(options)) {
      // The quotes make the heading one argument of .SS, since group names such as "Passes and
      // dialogs" contain spaces.
      page += ".SS \"" + GroupHeading(*command, group) + "\"\n";
      for (const CLI::Option* option : options) {
        if (!option->nonpositional() || option->get_group() != group) continue;
        page += ".TP\n" + OptionLabel(*option) + "\n" + Roff(option->get_description()) + "\n";
      }
    }
  }

  // Fixed text, not derived from the code that searches for these files, so a change of the search
  // order or of a file name has to be repeated here. The lines starting with a dot are roff
  // requests on purpose, and each needs the newline before it.
  page += ".SH FILES\n"
          ".TP\n.I plyforge.hxt\n"
          "The module. Without \\fB\\-\\-module\\fR, plyhost loads the first it finds: beside "
          "the plyhost executable, then in the library folder at its place relative to the "
          "executable (../lib/plyforge/ in an install), then in the library folder of the "
          "configured install location.\n"
          ".TP\n.I libplyui_qt.so\n"
          "The Qt dialog backend (package plyforge\\-qt), looked for in the same places, only "
          "for \\fB\\-\\-ui qt\\fR.\n"
          ".TP\n.I plyforge.lng\n"
          "A translated language module, read beside plyforge.hxt.\n"
          ".TP\n.I SCENE_Suffix.json\n"
          "The default output of each pass, beside the input or in \\fB\\-\\-out\\-dir\\fR; "
          "written through a temporary file .plyhost\\-XXXXXXXXXXXX in the same folder.\n"
          ".TP\n.I /usr/share/plyforge/examples/\n"
          "Example scenes, a dialog script and a translated language module.\n"
          ".TP\n.I /usr/share/doc/plyforge/\n"
          "README.md and the guides in docs/: the user guide, the formats, the dialog script "
          "language.\n";
  page += ".SH ENVIRONMENT\n"
          ".TP\n.B PLYHOST_NO_LAUNCH\n"
          "When 1, mail and browser launches are only printed, as with "
          "\\fB\\-\\-no\\-launch\\fR.\n"
          ".TP\n.B DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
          "\\fB\\-\\-ui qt\\fR needs one of them to name a display or Qt platform.\n";

  page += ".SH EXIT STATUS\n";
  for (const ExitStatusNote& note : ExitStatusNotes()) {
    page += ".TP\n.B " + std::to_string(note.status) + "\n" + Roff(note.meaning) + " (" +
            Roff(note.commands) + ").\n";
  }
  page += ".PP\nA call of several items ends with the worst: 1 when one failed for another "
          "reason than bad input, else 2 when one had bad input, else 3 when one was "
          "cancelled, else 0.\n";

  page += ".SH EXAMPLES\n";
  for (const UsageExample& example : UsageExamples()) {
    page += ".TP\n.B " + Roff(example.line) + "\n" + Roff(example.what) + "\n";
  }

  page += ".SH SEE ALSO\n"
          ".BR plyforge\\-scene (5)\n"
          "for the scene, recipe, manifest and report formats,\n"
          ".BR plyhost\\-script (5)\n"
          "for the dialog script language; the user guide\n"
          ".IR /usr/share/doc/plyforge/docs/user\\-guide.md .\n";
  return page;
}

}  // namespace plyhost

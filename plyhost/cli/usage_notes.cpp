/*
 * Holds the example and exit status tables and builds the help footers from them. UsageFooter
 * joins up to three sections: the passes, for run alone, then the examples picked for the command,
 * then the exit statuses that NoteApplies lets through. The accessors hand out the same tables
 * whole, so a row edited here changes every reader's text. An empty command stands for the
 * program's own help throughout.
 */
#include "plyhost/cli/usage_notes.h"

#include <array>

#include "plyhost/cli/exit_status.h"
#include "plyhost/module/pass_kinds.h"

namespace plyhost {
namespace {

// The size is written out: a row too many does not compile, but a row too few does, leaving a
// blank entry at the end that UsageExamples would hand out. Adjacent literals join with nothing
// between them, so a command line split over two source lines needs its space inside one of the
// literals. The row with an empty command matches no named subcommand and so appears only in the
// program's own help.
constexpr std::array<UsageExample, 19> kExamples = {{
    {"run", "plyhost run robot.json --pass shadow -o /tmp/robot_Shadow.json",
     "prepare the shadow pass of robot.json and write it to /tmp/robot_Shadow.json"},
    {"run",
     "plyhost run robot.json --pass user --diffuse-color '#FF8000' --scope models --select-all "
     "--force",
     "the user pass, every model orange; writes robot_UserShading.json, replacing an older one"},
    {"run", "plyhost run robot.json --ui-script first_model_red.script -o /tmp/robot_red.json",
     "answer the dialogs from a dialog script"},
    {"run", "plyhost run robot.json stage.json --pass all --out-dir out -j 2 --manifest out/m.json",
     "the four fixed passes of both scenes into out/, a process per scene, and a manifest"},
    {"run", "cat robot.json | plyhost run - --pass shadow -o - > robot_Shadow.json",
     "read the scene from standard input and write the result to standard output"},
    {"run", "plyhost run robot.json --pass shadow --dry-run --report - --report-format text",
     "show what the shadow pass would change, writing nothing"},
    {"run",
     "plyhost run robot.json --pass user --specular-intensity 50 --save-recipe shiny.json "
     "-o /tmp/shiny.json",
     "the user pass, its settings kept in the recipe shiny.json"},
    {"run", "plyhost run robot.json --recipe shiny.json -o /tmp/shiny_again.json",
     "the user pass again from that recipe (the same bytes)"},
    {"run",
     "plyhost run robot.json stage.json --pass all --recipe shiny.json --out-dir out -j 2 "
     "--dry-run --report out/changes.jsonl",
     "what the four fixed passes and that user pass would change in both scenes, one report"},
    {"run",
     "find shots -name scene.json | plyhost run --files-from - --pass all --out-dir out "
     "--parents --update -j 0",
     "every fixed pass of every shot into out/shots/..., running only what is older than its "
     "inputs"},
    {"menu", "plyhost menu", "list the module's menu commands (0<TAB>Plyforge)"},
    {"run", "plyhost run robot.json --pass shadow --complete -o /tmp/robot_Shadow_all.json",
     "write every property the host completes, not only the scene's own and what changed"},
    {"list", "plyhost list robot.json --scope models",
     "print the lines dialog 2003's list shows for the models"},
    {"check", "plyhost check robot.json stage.json", "print a summary line for each scene"},
    {"check", "plyhost check --json shots/*.json | jq -r 'select(.ok | not) | .file'",
     "one JSON object a line per scene; list the bad ones"},
    {"complete", "plyhost complete robot_Shadow.json --out-dir /tmp",
     "write a scene with every property the host completes (/tmp/robot_Shadow_complete.json)"},
    {"gui", "plyhost gui robot.json", "open robot.json in the host window (needs plyforge-qt)"},
    {"help", "plyhost help run", "show the help of run"},
    {"", "plyhost --version", "print the version"},
}};

// The second field is matched word by word, so its names need exactly one space between them. For
// example, the footer of help shows only the done and bad input rows, since the other two do not
// name it.
constexpr std::array<ExitStatusNote, 4> kExitStatuses = {{
    {kExitDone, "run menu check complete list help gui",
     "done: run wrote every result (a dry run: would write; --update: or it was up to date), "
     "check found every file good, the window was closed"},
    {kExitFailure, "run menu check complete list gui",
     "the module, the Qt dialog backend or the Qt window cannot be loaded, a scene cannot be "
     "read (check, complete), or a write failed (for run: for some item); that item wrote "
     "nothing"},
    {kExitBadInput, "run menu check complete list help gui",
     "bad arguments or bad input (also --ui qt or gui without a display); a refused call "
     "writes nothing, a bad scene's items write nothing"},
    {kExitCancelled, "run", "cancelled in the dialogs (some item, the others written); it wrote nothing"},
}};

}  // namespace

// The spans point into the constant tables above, which last as long as the program, so a caller
// may keep them.
std::span<const UsageExample> UsageExamples() { return kExamples; }
std::span<const ExitStatusNote> ExitStatusNotes() { return kExitStatuses; }

// Compares whole words, not substrings: in "run menu check", `menu` is found as the word from 4 up
// to 8, while `men` matches nothing.
bool NoteApplies(std::string_view commands, std::string_view command) {
  if (command.empty()) return true;
  size_t start = 0;
  // After the last word `start` becomes size + 1 and ends the loop; substr would throw for a start
  // past the size. When start equals the size, the word is empty and cannot equal the command,
  // which is not empty here.
  while (start <= commands.size()) {
    size_t end = commands.find(' ', start);
    if (end == std::string_view::npos) end = commands.size();
    if (commands.substr(start, end - start) == command) return true;
    start = end + 1;
  }
  return false;
}

std::string UsageFooter(std::string_view command) {
  std::string footer;
  if (command == "run") {
    footer += "Passes (each writes SCENE_Suffix.json):\n";
    for (const PassKindInfo& kind : kPassKinds) {
      footer += "  " + std::string(kind.word) + " (" + std::string(kind.suffix) + "): " +
                std::string(kind.changes) + "\n";
    }
    footer += "\n";
  }
  footer += "Examples:\n";
  // The choice for the program's own help compares a row with the one before it, so the order of
  // the table matters; i == 0 is tested first to keep the index from going below zero.
  for (size_t i = 0; i < kExamples.size(); ++i) {
    const UsageExample& example = kExamples[i];
    // The program's own help shows the first example of each subcommand.
    const bool shown = command.empty() ? i == 0 || kExamples[i - 1].command != example.command
                                       : example.command == command;
    if (!shown) continue;
    // The command line is indented by two spaces and its explanation goes on the next line,
    // indented by six.
    footer += "  " + std::string(example.line) + "\n      " + std::string(example.what) + "\n";
  }
  footer += "\nExit status:\n";
  for (const ExitStatusNote& note : kExitStatuses) {
    if (!NoteApplies(note.commands, command)) continue;
    footer += "  " + std::to_string(note.status) + "  " + std::string(note.meaning) + "\n";
  }
  return footer;
}

}  // namespace plyhost

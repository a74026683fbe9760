/*
 * Checks the options of a run call against each other and turns their text into pass kinds, a
 * shard and a job count. ValidateRunOptions is the main entry: it settles file names first, then
 * which one way answers the dialogs, then the pass list, and from that the counts of outputs and
 * the remaining rules. The first broken rule found here throws through Refuse, so later checks may
 * build on earlier ones. PassList, ShardOf and JobCount parse the same text again and expect it to
 * have been validated. The options are never changed.
 */
#include "plyhost/cli/run_options.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include "base/text.h"
#include "plyhost/report/change_report.h"
#include "plyhost/cli/commands.h"
#include "plyhost/batch/kept_folder.h"
#include "plyhost/module/pass_kinds.h"
#include "plyhost/cli/standard_input.h"
#include "plyhost/report/summary.h"
#include "plyhost/cli/utf8_names.h"

namespace plyhost {
namespace {

// Does not return, so the code after a failed check can rely on the rule it tested.
[[noreturn]] void Refuse(const std::string& line) { throw PlyhostError(kExitBadInput, line); }

// The first dialog 2003 option given, or an empty view.
std::string_view FirstDialogOption(const RunOptions& options) {
  // The table's settings come before the list options, so with several given the message names the
  // first in that order, not the first typed. The view points into the table or at a literal,
  // never into options.
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    if (options.settings[i]) return kDialogSettings[i].option;
  }
  if (options.scope) return "--scope";
  if (options.selectAll) return "--select-all";
  if (!options.selects.empty()) return "--select";
  return {};
}

// Checks the form alone, not a range: "007" is a valid number here, while "-1", "+5" and an empty
// value are refused. A flag's value is the empty string AddRunCommand stored, so there is nothing
// to check.
void ValidateSetting(const DialogSetting& setting, const std::string& value) {
  const std::string option(setting.option);
  switch (setting.form) {
    case SettingForm::kColor:
      if (!ParseHexColor(value)) {
        Refuse(option + ": expected a colour #RRGGBB (six hex digits), not " + JsonQuoted(value));
      }
      break;
    case SettingForm::kNumber:
      if (!IsAsciiDigits(value)) {
        Refuse(option + ": expected a whole number in the digits 0-9, not " + JsonQuoted(value));
      }
      break;
    case SettingForm::kFlag:
      break;
  }
}

constexpr std::string_view kAllWord = "all";
// What `all` stands for, in the order the passes are listed. The user pass is not among them and
// has to be named as well, as in "all,user". Each word must be one FindPassKind knows, because
// ReadPassList adds the result without testing it for null.
constexpr std::array<std::string_view, 4> kAllKinds = {"diffuse", "specularity", "shadow", "dof"};

// Calls visit(word) for each word of the comma-separated list, in order.
template <class Visit>
void ForEachListWord(std::string_view list, Visit visit) {
  size_t start = 0;
  while (true) {
    // A missing comma gives npos, which is cut down to the list's length so that the last word
    // ends there. Empty words are visited too: "shadow," gives "shadow" and then "", and an empty
    // list gives one empty word.
    const size_t comma = std::min(list.find(',', start), list.size());
    visit(list.substr(start, comma - start));
    if (comma == list.size()) return;
    start = comma + 1;
  }
}

// Each kind of the comma-separated list, `all` spelt out; none when a word is not a kind.
std::vector<const PassKindInfo*> ReadPassList(std::string_view list) {
  // An unknown word throws; it does not yield an empty list. Duplicates are found after `all` has
  // been spelt out, so "all,shadow" is refused as naming shadow twice, just like "shadow,shadow".
  std::vector<const PassKindInfo*> kinds;
  const auto add = [&kinds, list](const PassKindInfo* kind) {
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
      Refuse("--pass: " + JsonQuoted(kind->word) + " named twice in " + JsonQuoted(list));
    }
    kinds.push_back(kind);
  };
  ForEachListWord(list, [&add](std::string_view word) {
    if (word == kAllWord) {
      for (const std::string_view fixed : kAllKinds) add(FindPassKind(fixed));
    } else if (const PassKindInfo* kind = FindPassKind(word)) {
      add(kind);
    } else {
      Refuse("--pass: unknown pass kind " + JsonQuoted(word) +
             " (diffuse, specularity, shadow, dof, user, all, or a comma-separated list)");
    }
  });
  return kinds;
}

bool HoldsUser(const std::vector<const PassKindInfo*>& kinds) {
  return std::any_of(kinds.begin(), kinds.end(),
                     [](const PassKindInfo* kind) { return kind->word == kUserKindWord; });
}

// Whether a word of the comma-separated list is `all`.
bool NamesAll(std::string_view list) {
  bool all = false;
  ForEachListWord(list, [&all](std::string_view word) { all = all || word == kAllWord; });
  return all;
}

// A recipe sets dialog 2003 itself, so it can't be combined with a script, a person at the dialogs
// or single dialog options. The --report-format checks at the end apply with or without a recipe.
void ValidateRecipeUse(const RunOptions& options, std::string_view dialogOption) {
  if (options.recipe) {
    if (options.uiScript) Refuse("--recipe: not with --ui-script");
    if (WantsQtDialogs(options)) Refuse("--recipe: not with --ui qt");
    if (WantsWin32Dialogs(options)) Refuse("--recipe: not with --ui win32");
    if (!dialogOption.empty()) Refuse(std::string(dialogOption) + ": not with --recipe");
    // A list with `all` is accepted although it lacks user, because PassList then appends the user
    // pass. "--pass shadow" is refused, since the recipe would have no pass named for it. Unknown
    // words beside `all` are not noticed here but when PassList reads the list.
    if (options.pass && !NamesAll(*options.pass) && !HoldsUser(ReadPassList(*options.pass))) {
      Refuse("--recipe: only with a pass list holding user or all, not --pass " +
             JsonQuoted(*options.pass));
    }
  }
  if (options.reportFormat && !FindReportFormat(*options.reportFormat)) {
    Refuse("--report-format: expected json or text, not " + JsonQuoted(*options.reportFormat));
  }
  if (options.reportFormat && !options.report) Refuse("--report-format: only with --report");
}

// Reads "2/4" as share 2 of 4. The split is at the first slash, so "2/4/1" fails because "4/1" is
// not all digits, and "2/" fails because an empty count is not a number.
std::optional<Shard> ParseShard(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view number = text.substr(0, slash);
  const std::string_view count = text.substr(slash + 1);
  if (!IsAsciiDigits(number) || !IsAsciiDigits(count)) return std::nullopt;
  const std::optional<uint64_t> k = base::ParseDigits(number, 10);
  const std::optional<uint64_t> n = base::ParseDigits(count, 10);
  // With 1 <= K <= N the count can't be zero, so an index modulo N is always defined. "0/4" and
  // "5/4" end here.
  if (!k || !n || *k < 1 || *k > *n) return std::nullopt;
  return Shard{*k, *n};
}

// --save-recipe keeps the settings of one run of dialog 2003: the call has one user item.
// The dialog-driven ways have one item whose kind the dialogs choose (checked after them).
void ValidateSaveRecipe(const RunOptions& options, const std::vector<const PassKindInfo*>& passes) {
  // An empty pass list means that a script or a person drives the dialogs, so the kind is not
  // known yet.
  if (!options.saveRecipe || passes.empty()) return;
  // Each scene gives one user item when the list holds user. One scene with "--pass user" gives 1
  // and passes; two scenes give 2, and "--pass shadow" gives 0, both refused.
  const size_t userItems = HoldsUser(passes) ? options.scenes.size() : 0;
  if (userItems != 1) {
    Refuse("--save-recipe: needs exactly one user item in the call, not " +
           std::to_string(userItems));
  }
}

// The inputs that may be `-`; a list of scenes counts once for each `-` it names.
std::vector<InputReader> FileReaders(const RunOptions& options,
                                     const std::optional<std::string>& sceneInput) {
  // Static because the readers keep pointers to these optionals and are returned to the caller.
  // The sceneInput argument must outlive the returned list for the same reason.
  static const std::optional<std::string> listInput(kStandardStream);
  std::vector<InputReader> readers = {{"the scene", &sceneInput}};
  for (const std::string& list : options.filesFrom) {
    if (list == kStandardStream) readers.push_back({"--files-from", &listInput});
  }
  readers.push_back({"--recipe", &options.recipe});
  readers.push_back({"--ui-script", &options.uiScript});
  return readers;
}

// --update, --parents, --null: what each needs beside it.
void ValidateOutputWays(const RunOptions& options) {
  if (options.update && options.force) Refuse("--update: not with --force");
  if (options.nullSeparated && options.filesFrom.empty()) Refuse("--null: only with --files-from");
  if (!options.parents) return;
  // Tested before the missing --out-dir, so that a call with -o gets the message that tells it
  // what to use instead.
  if (options.output) Refuse("--parents: not with -o (--out-dir DIR names the folder)");
  if (!options.outDir) Refuse("--parents: only with --out-dir DIR");
  for (const std::string& scene : options.scenes) KeptFolder(scene);
}

// How many of the outputs that may go to standard output (-o, --manifest, --report,
// --save-recipe) are given as -.
int OutputsOnStandardOutput(const RunOptions& options) {
  // An option that was not given compares unequal to "-" and so counts as 0.
  return (options.output == kStandardStream ? 1 : 0) + (options.manifest == kStandardStream ? 1 : 0) +
         (options.report == kStandardStream ? 1 : 0) + (options.saveRecipe == kStandardStream ? 1 : 0);
}

// Takes the length of the pass list, which is 0 when a script or a person answers the dialogs. The
// scenes must already include the names read from the --files-from lists, or a call with nothing
// but lists is refused as having no scene.
void ValidateStreamsAndCounts(const RunOptions& options, size_t passes) {
  if (options.scenes.empty()) {
    Refuse(options.filesFrom.empty() ? "run: name a scene (SCENE.json, - or --files-from FILE)"
                                     : "run: the --files-from lists name no scene");
  }
  ValidateInputReaders(options);
  const size_t fromInput = static_cast<size_t>(
      std::count(options.scenes.begin(), options.scenes.end(), std::string(kStandardStream)));
  if (options.output && options.outDir) Refuse("run: give only one of -o and --out-dir");
  // A scene file's results go beside it by default, and standard input has no folder to go beside.
  // The count is 0 or 1 here, as ValidateInputReaders has refused more.
  if (fromInput == 1 && !options.output && !options.outDir) {
    Refuse("run: a scene from standard input (-) needs -o PATH or --out-dir DIR");
  }
  // The dialog-driven ways run one scene, and the dialogs choose its one output's kind.
  const bool oneWay = options.uiScript || WantsQtDialogs(options) || WantsWin32Dialogs(options);
  if (oneWay && options.scenes.size() != 1) {
    Refuse(std::string(options.uiScript            ? "--ui-script"
                       : WantsQtDialogs(options) ? "--ui qt"
                                                 : "--ui win32") +
           ": only with one scene");
  }
  // Three scenes with two passes make 6 outputs. The dialog-driven ways count one for their scene,
  // as their pass list is empty. The whole call is counted, not a shard's share, so four scenes
  // with one pass and -o are refused even with --shard 1/4.
  const size_t outputs = options.scenes.size() * (oneWay ? 1 : passes);
  if (options.output && outputs != 1) {
    Refuse("-o: only when the call has one output, not " + std::to_string(outputs) +
           " (--out-dir DIR names a folder for them)");
  }
  if (OutputsOnStandardOutput(options) > 1) {
    Refuse("run: only one of -o -, --manifest -, --report - and --save-recipe - can write to "
           "standard output");
  }
  if (options.shard) {
    if (!ParseShard(*options.shard)) Refuse("--shard: expected K/N with 1 <= K <= N");
    if (options.saveRecipe) Refuse("--save-recipe: not with --shard");
  }
  if (options.jobs) {
    // The digit test comes first, so signs, blanks and an empty value never reach the parser. The
    // upper bound is also what lets JobCount narrow the number to unsigned.
    const std::optional<uint64_t> count =
        IsAsciiDigits(*options.jobs) ? base::ParseDigits(*options.jobs, 10) : std::nullopt;
    if (!count || *count > kMostJobs) {
      Refuse("-j: expected a whole number of jobs from 0 (one per core) to " +
             std::to_string(kMostJobs) + ", not " + JsonQuoted(*options.jobs));
    }
  }
}

}  // namespace

// Looks at names only and opens nothing. Repeated "-" scenes are refused here because FileReaders
// receives the scene as a single reader and could not show that it is named twice.
void ValidateInputReaders(const RunOptions& options) {
  std::vector<std::optional<std::string>> lists(options.filesFrom.begin(), options.filesFrom.end());
  RequireUtf8Names(lists);
  const size_t fromInput = static_cast<size_t>(
      std::count(options.scenes.begin(), options.scenes.end(), std::string(kStandardStream)));
  if (fromInput > 1) Refuse("run: standard input (-) can be read as a scene only once");
  // Lives until the end of the function, which covers the use of the pointers FileReaders takes to
  // it.
  const std::optional<std::string> sceneInput =
      fromInput == 1 ? std::optional<std::string>(kStandardStream) : std::nullopt;
  RequireOneReader("run", FileReaders(options, sceneInput));
}

// An empty result means that neither --pass nor --recipe was given. A recipe brings the user pass
// with it: alone it gives just user, and with "--pass all" it gives diffuse, specularity, shadow,
// dof and then user.
std::vector<const PassKindInfo*> PassList(const RunOptions& options) {
  std::vector<const PassKindInfo*> kinds =
      options.pass ? ReadPassList(*options.pass) : std::vector<const PassKindInfo*>{};
  if (options.recipe && !HoldsUser(kinds)) kinds.push_back(FindPassKind(kUserKindWord));
  return kinds;
}

// Gives none for a malformed shard as well as for an absent one, so it should be called only after
// validation, or a bad K/N would look like an unsharded call.
std::optional<Shard> ShardOf(const RunOptions& options) {
  return options.shard ? ParseShard(*options.shard) : std::nullopt;
}

unsigned JobCount(const RunOptions& options) {
  if (!options.jobs) return 1;
  const uint64_t count = base::ParseDigits(*options.jobs, 10).value_or(1);
  // The library may report 0 when it can't tell the number of cores; the maximum turns that into
  // one job.
  if (count == 0) return std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(count);
}

bool StandardOutputCarriesData(const RunOptions& options) { return OutputsOnStandardOutput(options) > 0; }

// The fixed length keeps the value within 24 bits, so the cast loses nothing. "#FF8000" gives
// 0xFF8000, which is 16744448, with red in the highest of the three bytes.
std::optional<unsigned> ParseHexColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  const std::optional<uint64_t> value = base::ParseDigits(text.substr(1), 16);
  if (!value) return std::nullopt;
  return static_cast<unsigned>(*value);
}

// An empty text is refused explicitly, because all_of is true for an empty range.
bool IsAsciiDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return base::IsDigitOf(c, 10); });
}

const ScopeWord* FindScopeWord(std::string_view word) {
  for (const ScopeWord& scope : kScopeWords) {
    if (scope.word == word) return &scope;
  }
  return nullptr;
}

// An absent --ui means headless, so both of these tests are false then.
bool WantsQtDialogs(const RunOptions& options) { return options.ui && *options.ui == "qt"; }
bool WantsWin32Dialogs(const RunOptions& options) { return options.ui && *options.ui == "win32"; }

// The order matters: the checks of counts and recipes need the pass list, and the pass list makes
// sense only once exactly one way of answering the dialogs is certain.
void ValidateRunOptions(const RunOptions& options) {
  std::vector<std::optional<std::string>> names(options.scenes.begin(), options.scenes.end());
  names.insert(names.end(), options.filesFrom.begin(), options.filesFrom.end());
  names.insert(names.end(), {options.output, options.outDir, options.manifest, options.module,
                             options.report, options.recipe, options.saveRecipe, options.uiScript});
  RequireUtf8Names(names);
  if (options.ui && *options.ui != "headless" && !WantsQtDialogs(options) &&
      !WantsWin32Dialogs(options)) {
    Refuse("--ui: expected headless, qt or win32, not " + JsonQuoted(*options.ui));
  }
  const std::string_view dialogOption = FirstDialogOption(options);
  ValidateRecipeUse(options, dialogOption);
  // The Win32 dialogs are answered by the person, or by --ui-script on their live controls.
  if (WantsWin32Dialogs(options) && options.pass) Refuse("--ui win32: not with --pass");
  // Qt dialogs always count as a person, so --ui qt with --ui-script makes two ways and is
  // refused. Win32 dialogs with a script count as the script alone, which makes one.
  const bool person = WantsQtDialogs(options) || (WantsWin32Dialogs(options) && !options.uiScript);
  const bool passes = options.pass || options.recipe;
  // --pass and --recipe together are one way, since the recipe only sets up the user pass.
  const int ways = (passes ? 1 : 0) + (options.uiScript ? 1 : 0) + (person ? 1 : 0);
  if (ways != 1) {
    Refuse(std::string("run: ") + (ways == 0 ? "give" : "give only") +
           " one of --pass KIND, --ui-script FILE and --ui qt");
  }

  const std::vector<const PassKindInfo*> kinds = PassList(options);
  // Also refuses dialog options beside a script or a person, whose pass list is empty, and beside
  // a plain "--pass all", which does not include user.
  if (!dialogOption.empty() && !HoldsUser(kinds)) {
    Refuse(std::string(dialogOption) + ": only with --pass user");
  }
  ValidateStreamsAndCounts(options, kinds.size());
  ValidateOutputWays(options);
  ValidateSaveRecipe(options, kinds);

  // The values are checked last, so a setting that does not belong in the call at all is reported
  // as misplaced rather than as malformed.
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    if (options.settings[i]) ValidateSetting(kDialogSettings[i], *options.settings[i]);
  }
  if (options.settings[kAllDecalTypes] && !options.settings[kDecalIntensity]) {
    Refuse("--all-decal-types: only with --decal-intensity");
  }
  if (options.scope && FindScopeWord(*options.scope) == nullptr) {
    Refuse("--scope: expected all, models, groups, decals or materials, not " +
           JsonQuoted(*options.scope));
  }
}

}  // namespace plyhost

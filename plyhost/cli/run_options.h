// What `plyhost run` was asked to do, as given on the command line, and the rules that
// hold between the options. ValidateRunOptions throws PlyhostError (exit status 2) for
// the first broken rule: exactly one of --pass, --ui-script and --ui qt (--ui win32 is
// the person's dialogs alone, or the script's with --ui-script, never with --pass); a pass list of
// known kinds, none twice; the dialog 2003 options only with a list holding user, each in
// its strict form (#RRGGBB, N in ASCII digits, a scope word), --all-decal-types only with
// --decal-intensity; --recipe in place of the dialog 2003 options, with no --pass or a
// list holding user or all; --save-recipe with exactly one user item; --report-format
// (json or text) only with --report; one scene and pass for the dialog-driven ways and
// for -o; standard input as a scene once and standard output for at most one thing;
// --update not with --force; --parents only with --out-dir, and with relative scene paths
// free of "..", never `-`; at least one scene (after the file lists).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plyhost/module/pass_kinds.h"

namespace plyhost {

// A dialog 2003 setting: its option, the form of its value, the check box that switches
// it on, the control that takes the value (a Color button or an edit field), and what it
// sets, as the help says it.
enum class SettingForm { kColor, kNumber, kFlag };
struct DialogSetting {
  std::string_view option;
  SettingForm form;
  int checkId;
  int valueId;  // 0 for a flag
  std::string_view help;
};

// In the order the settings are applied (top to bottom in the dialog).
inline constexpr std::array<DialogSetting, 9> kDialogSettings = {{
    {"--diffuse-color", SettingForm::kColor, 2005, 2006, "Set the selected objects' DiffuseColor"},
    {"--ambience-color", SettingForm::kColor, 2007, 2012, "Set their AmbianceColor"},
    {"--specular-color", SettingForm::kColor, 2009, 2014, "Set their SpecularColor"},
    {"--ambience-intensity", SettingForm::kNumber, 2008, 2013,
     "Set their Ambiance, in percent (0 to 1000)"},
    {"--specular-intensity", SettingForm::kNumber, 2010, 2015,
     "Set their SpecularIntensity, in percent (0 to 1000)"},
    {"--specular-size", SettingForm::kNumber, 2021, 2022,
     "Set their SpecularSize, in percent (0 to 1000)"},
    {"--reflection-intensity", SettingForm::kNumber, 2011, 2016,
     "Set their Reflectivity, in percent (0 to 1000)"},
    {"--decal-intensity", SettingForm::kNumber, 2018, 2019,
     "Set the Percent of their decal clips of kind 0 and of their material clips (0 to 1000)"},
    {"--all-decal-types", SettingForm::kFlag, 2020, 0,
     "With --decal-intensity: decal clips of every kind"},
}};

constexpr size_t SettingIndex(std::string_view option) {
  size_t i = 0;
  while (i < kDialogSettings.size() && kDialogSettings[i].option != option) ++i;
  return i;
}
inline constexpr size_t kDecalIntensity = SettingIndex("--decal-intensity");
inline constexpr size_t kAllDecalTypes = SettingIndex("--all-decal-types");
static_assert(kAllDecalTypes < kDialogSettings.size());

struct ScopeWord {
  std::string_view word;
  int radioId;
};
inline constexpr std::array<ScopeWord, 5> kScopeWords = {{
    {"all", 2000},
    {"models", 2001},
    {"groups", 2002},
    {"decals", 2003},
    {"materials", 2004},
}};
inline constexpr std::string_view kDefaultScopeWord = "all";

inline constexpr std::string_view kStandardStream = "-";

struct RunOptions {
  std::vector<std::string> scenes;
  std::optional<std::string> pass;
  std::optional<std::string> uiScript;
  std::optional<std::string> ui;  // "headless", "qt" or "win32"
  std::optional<std::string> output;
  std::optional<std::string> outDir;
  std::optional<std::string> manifest;
  std::optional<std::string> jobs;  // as given; JobCount reads it
  std::optional<std::string> shard;  // "K/N" as given; ShardOf reads it
  std::optional<std::string> module;
  bool force = false;
  bool update = false;   // skip items whose output is newer than their inputs
  bool parents = false;  // keep each input's relative folder under --out-dir
  // Scene lists (one path a line, or NUL-separated with nullSeparated); their scenes
  // follow the command line's in `scenes` once the call has read them (scene_lists.h).
  std::vector<std::string> filesFrom;
  bool nullSeparated = false;
  bool noLaunch = false;
  bool quiet = false;
  bool progress = false;
  // Dialog 2003: one entry per kDialogSettings row, the value as given ("" for a flag).
  std::array<std::optional<std::string>, kDialogSettings.size()> settings;
  std::optional<std::string> scope;
  bool selectAll = false;
  std::vector<std::string> selects;
  std::optional<std::string> report;        // "-": standard output
  std::optional<std::string> reportFormat;  // "json" or "text"
  bool dryRun = false;
  bool complete = false;  // write every property, not only the input's and what changed
  std::optional<std::string> recipe;
  std::optional<std::string> saveRecipe;    // "-": standard output
};

void ValidateRunOptions(const RunOptions& options);
// The part of it that holds before any file is read: at most one reader of standard input
// (a scene, a --files-from list, --recipe, --ui-script), the lists' names UTF-8.
void ValidateInputReaders(const RunOptions& options);

// The passes --pass names, in the order given (`all` standing for the four fixed kinds);
// with --recipe, the user pass (alone without --pass, fifth after `all` not naming it);
// empty for the dialog-driven ways. REQUIRES: ValidateRunOptions passed.
std::vector<const PassKindInfo*> PassList(const RunOptions& options);

// The most scenes -j may run at once; a larger N is refused, never cut down.
inline constexpr unsigned kMostJobs = 1024;

// This process's share of a call split across machines: the items whose index in the
// call, modulo `count`, is `number` - 1.
struct Shard {
  uint64_t number = 1;
  uint64_t count = 1;
};
// --shard K/N read; none without --shard. REQUIRES: ValidateRunOptions passed.
std::optional<Shard> ShardOf(const RunOptions& options);

// How many scenes may run at once: -j N, 0 meaning one per core; 1 without -j.
unsigned JobCount(const RunOptions& options);

// Whether the call writes data to standard output (so launch lines go to standard error).
bool StandardOutputCarriesData(const RunOptions& options);

bool WantsQtDialogs(const RunOptions& options);
bool WantsWin32Dialogs(const RunOptions& options);

// #RRGGBB in either case, else nothing.
std::optional<unsigned> ParseHexColor(std::string_view text);
bool IsAsciiDigits(std::string_view text);
const ScopeWord* FindScopeWord(std::string_view word);

}  // namespace plyhost

/*
 * Checks the options of a run as text and refuses with kExitBadInput at the first fault, changing
 * nothing. ValidateRunOptions first settles who answers the dialogs, then whether dialog options
 * fit that choice, and last looks at the single values and their combinations. The order decides
 * which refusal a call with several faults gets.
 */
#include "plyhost/run_options.h"

#include <algorithm>
#include <cstdint>

#include "platform/digits.h"
#include "plyhost/commands.h"
#include "plyhost/pass_kinds.h"
#include "plyhost/summary.h"

namespace plyhost {
namespace {

[[noreturn]] void Refuse(const std::string& line) { throw PlyhostError(kExitBadInput, line); }

// The first dialog 2003 option given, or an empty view.
std::string_view FirstDialogOption(const RunOptions& options) {
  // The search follows the table and not the command line, so of several options given the refusal
  // names the first in table order.
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    if (options.settings[i]) return kDialogSettings[i].option;
  }
  if (options.scope) return "--scope";
  if (options.selectAll) return "--select-all";
  if (!options.selects.empty()) return "--select";
  return {};
}

void ValidateSetting(const DialogSetting& setting, const std::string& value) {
  const std::string option(setting.option);
  switch (setting.form) {
    case SettingForm::kColor:
      if (!ParseHexColor(value)) {
        Refuse(option + ": expected a colour #RRGGBB (six hex digits), not " + JsonQuoted(value));
      }
      break;
    case SettingForm::kNumber:
      // Only the characters are checked, not the size: -5 and 1.5 are refused, while a number of
      // any length passes.
      if (!IsAsciiDigits(value)) {
        Refuse(option + ": expected a whole number in the digits 0-9, not " + JsonQuoted(value));
      }
      break;
    case SettingForm::kFlag:
      break;
  }
}

}  // namespace

std::optional<unsigned> ParseHexColor(std::string_view text) {
  // The length check leaves six digits, so the value is at most 0xFFFFFF and the cast below loses
  // nothing: #FF8000 gives 16744448.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  const std::optional<uint64_t> value = ParseDigits(text.substr(1), 16);
  if (!value) return std::nullopt;
  return static_cast<unsigned>(*value);
}

bool IsAsciiDigits(std::string_view text) {
  // all_of is true for an empty range, so an empty text has to be refused separately.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return IsDigitOf(c, 10); });
}

// The match is exact, including case. The result points into kScopeWords, or is null for an
// unknown word.
const ScopeWord* FindScopeWord(std::string_view word) {
  for (const ScopeWord& scope : kScopeWords) {
    if (scope.word == word) return &scope;
  }
  return nullptr;
}

bool WantsQtDialogs(const RunOptions& options) { return options.ui && *options.ui == "qt"; }
bool WantsWin32Dialogs(const RunOptions& options) { return options.ui && *options.ui == "win32"; }

void ValidateRunOptions(const RunOptions& options) {
  if (options.ui && *options.ui != "headless" && !WantsQtDialogs(options) &&
      !WantsWin32Dialogs(options)) {
    Refuse("--ui: expected headless, qt or win32, not " + JsonQuoted(*options.ui));
  }
  // The Win32 dialogs are answered by the person, or by --ui-script on their live controls.
  if (WantsWin32Dialogs(options) && options.pass) Refuse("--ui win32: not with --pass");
  // With a script, win32 is only the place where the script plays: the person counts 0 and the
  // script 1, so ways is 1. Qt with a script counts 2 and is refused.
  const bool person = WantsQtDialogs(options) || (WantsWin32Dialogs(options) && !options.uiScript);
  const int ways = (options.pass ? 1 : 0) + (options.uiScript ? 1 : 0) + (person ? 1 : 0);
  if (ways != 1) {
    Refuse(std::string("run: ") + (ways == 0 ? "give" : "give only") +
           " one of --pass KIND, --ui-script FILE and --ui qt");
  }

  const std::string_view dialogOption = FirstDialogOption(options);
  if (options.pass) {
    const PassKindInfo* kind = FindPassKind(*options.pass);
    if (kind == nullptr) {
      Refuse("--pass: unknown pass kind " + JsonQuoted(*options.pass) +
             " (diffuse, specularity, shadow, dof or user)");
    }
    // Of the kinds, only user takes dialog options: "--pass shadow --scope all" is refused with a
    // line naming --scope.
    if (kind->word != kUserKindWord && !dialogOption.empty()) {
      Refuse(std::string(dialogOption) + ": only with --pass user");
    }
  } else if (!dialogOption.empty()) {
    // Without --pass a script or a person answers the dialogs, so these options are refused there
    // too.
    Refuse(std::string(dialogOption) + ": only with --pass user");
  }

  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    if (options.settings[i]) ValidateSetting(kDialogSettings[i], *options.settings[i]);
  }
  // This runs after the values are checked, so a malformed number elsewhere is reported before the
  // missing --decal-intensity.
  if (options.settings[kAllDecalTypes] && !options.settings[kDecalIntensity]) {
    Refuse("--all-decal-types: only with --decal-intensity");
  }
  if (options.scope && FindScopeWord(*options.scope) == nullptr) {
    Refuse("--scope: expected all, models, groups, decals or materials, not " +
           JsonQuoted(*options.scope));
  }
}

}  // namespace plyhost

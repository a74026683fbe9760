#include "ui/script/script_grammar.h"

const std::vector<ScriptGrammar>& ScriptGrammars() {
  using A = ScriptArgument;
  using K = ScriptActionKind;
  static const std::vector<ScriptGrammar> grammars{
      {"expect-dialog", K::kExpectDialog, {A::kId}, "expect-dialog ID"},
      {"click", K::kClick, {A::kId}, "click ID"},
      {"type", K::kType, {A::kId, A::kText}, "type ID TEXT"},
      {"select", K::kSelect, {A::kText}, "select TEXT"},
      {"select-index", K::kSelectIndex, {A::kNumber}, "select-index N"},
      {"select-all", K::kSelectAll, {}, "select-all"},
      {"deselect-all", K::kDeselectAll, {}, "deselect-all"},
      {"color ok", K::kColorOk, {A::kColor}, "color ok #RRGGBB"},
      {"color cancel", K::kColorCancel, {}, "color cancel"},
      {"expect-message", K::kExpectMessage, {}, "expect-message"},
      {"expect-text", K::kExpectText, {A::kId, A::kText}, "expect-text ID TEXT"},
      {"expect-checked", K::kExpectChecked, {A::kId, A::kZeroOne}, "expect-checked ID 0|1"},
      {"expect-enabled", K::kExpectEnabled, {A::kId, A::kZeroOne}, "expect-enabled ID 0|1"},
      {"expect-lines", K::kExpectLines, {A::kNumber}, "expect-lines N"},
      {"expect-line", K::kExpectLine, {A::kNumber, A::kText}, "expect-line N TEXT"},
      {"key enter", K::kKeyEnter, {}, "key enter|escape"},
      {"key escape", K::kKeyEscape, {}, "key enter|escape"},
      {"close", K::kClose, {}, "close"},
  };
  return grammars;
}

const ScriptGrammar& GrammarOf(ScriptActionKind kind) {
  for (const ScriptGrammar& grammar : ScriptGrammars()) {
    if (grammar.kind == kind) return grammar;
  }
  return ScriptGrammars().back();  // not reached: every kind has its entry
}

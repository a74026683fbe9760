// The dialog script's grammar, written once: each action's words, the kinds of its
// arguments in order and its usage line. The parser (dialog_script.cpp) reads lines with
// it and DescribeAction (script_action.cpp) spells actions back with it, so the two
// cannot drift apart. Internal to the dialog layer.
#pragma once

#include <string_view>
#include <vector>

#include "ui/script/dialog_script.h"

// What an argument word is: an ID, a number, 0 or 1, any text, or a #RRGGBB colour.
enum class ScriptArgument { kId, kNumber, kZeroOne, kText, kColor };

struct ScriptGrammar {
  std::string_view name;  // the action words before the arguments ("color ok")
  ScriptActionKind kind;
  std::vector<ScriptArgument> arguments;
  std::string_view usage;
};

// In the order the parser tries them; one entry for each ScriptActionKind.
const std::vector<ScriptGrammar>& ScriptGrammars();
const ScriptGrammar& GrammarOf(ScriptActionKind kind);

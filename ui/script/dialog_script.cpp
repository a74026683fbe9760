// Reads a dialog script: splits each line into words (quoted words run to the next
// quote), finds the action in the grammar table, then checks the word count and the form
// of each argument.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "ui/script/dialog_script.h"
#include "ui/script/script_grammar.h"

namespace {

using Argument = ScriptArgument;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Quoted(std::string_view text) { return base::JsonQuotedText(text); }

// Cuts a line into words without their quotes: a "b c" "" gives three words, a, b c and an empty
// one. There is no escape, so a quoted word can't contain a quote; inside an unquoted word, as in
// a"b, a quote is an ordinary character.
std::vector<std::string> SplitWords(std::string_view line, int lineNumber) {
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at >= line.size()) return words;
    if (line[at] == '"') {
      size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) throw DialogScriptError(lineNumber, "unterminated quote");
      // Without this check "a"b would silently become two words.
      if (close + 1 < line.size() && !IsBlank(line[close + 1])) {
        throw DialogScriptError(lineNumber,
                                "a closing quote must be followed by a space, a tab or the "
                                "end of the line");
      }
      words.emplace_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      size_t end = at;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      words.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
}

// Digits only, at most ten of them and at most the int range.
bool ReadDecimal(const std::string& word, int& value) {
  // INT32_MAX, 2147483647, has ten digits. Leading zeros count too, so eleven digits are refused
  // even when their value is small.
  if (word.size() > 10) return false;
  const std::optional<uint64_t> number = base::ParseDigits(word, 10);
  // Ten digits can still exceed an int: 2147483648 is refused here, and value is left as it was.
  if (!number || *number > INT32_MAX) return false;
  value = static_cast<int>(*number);
  return true;
}

bool ReadColor(const std::string& word, COLORREF& color) {
  // The length is tested first, so word[0] exists and the three pairs below lie inside the word.
  if (word.size() != 7 || word[0] != '#') return false;
  std::array<uint8_t, 3> bytes{};
  for (size_t index = 0; index < 3; ++index) {
    // The pairs start at 1, 3 and 5: #FF8000 gives FF, 80 and 00, so the colour is RGB(255, 128,
    // 0).
    const std::string_view digits = std::string_view(word).substr(1 + 2 * index, 2);
    const std::optional<uint64_t> byte = base::ParseDigits(digits, 16);
    if (!byte) return false;
    bytes[index] = static_cast<uint8_t>(*byte);
  }
  color = RGB(bytes[0], bytes[1], bytes[2]);
  return true;
}

// Checks one word against the form its grammar asks for and stores it in the action. kNumber and
// kZeroOne both fill action.number, so if one grammar listed both, the later would overwrite the
// earlier.
void ReadArgument(Argument argument, const std::string& word, ScriptAction& action,
                  int lineNumber) {
  switch (argument) {
    case Argument::kId:
      if (!ReadDecimal(word, action.id)) {
        throw DialogScriptError(lineNumber, Quoted(word) + " is not a well-formed ID");
      }
      return;
    case Argument::kNumber:
      if (!ReadDecimal(word, action.number)) {
        throw DialogScriptError(lineNumber, Quoted(word) + " is not a well-formed number");
      }
      return;
    case Argument::kZeroOne:
      if (word != "0" && word != "1") {
        throw DialogScriptError(lineNumber, "expected 0 or 1, got " + Quoted(word));
      }
      action.number = word == "1" ? 1 : 0;
      return;
    case Argument::kText:
      action.text = word;
      return;
    case Argument::kColor:
      if (!ReadColor(word, action.color)) {
        throw DialogScriptError(lineNumber,
                                Quoted(word) + " is not a well-formed colour (#RRGGBB)");
      }
      return;
  }
}

// Turns the words of one line into an action. There must be at least one word, which
// ParseDialogScript ensures by skipping blank lines.
ScriptAction ReadAction(const std::vector<std::string>& words, int lineNumber) {
  const std::string& first = words[0];
  // The search below reads words[1] once the first word fits a two-word name. A new two-word
  // action that starts with another word must be added here, or a line holding just that word
  // would read past the end.
  if (first == "color" || first == "key") {
    if (words.size() < 2) {
      throw DialogScriptError(lineNumber, first == "color"
                                              ? "too few words: expected \"color ok #RRGGBB\" "
                                                "or \"color cancel\""
                                              : "too few words: expected \"key enter|escape\"");
    }
  }
  const ScriptGrammar* grammar = nullptr;
  size_t nameWords = 1;
  for (const ScriptGrammar& candidate : ScriptGrammars()) {
    std::string_view name = candidate.name;
    // A space in the table's name marks an action named by two words, both of which must match;
    // its arguments then start at the third word.
    size_t space = name.find(' ');
    if (space == std::string_view::npos) {
      if (name == first) grammar = &candidate;
    } else if (name.substr(0, space) == first && name.substr(space + 1) == words[1]) {
      grammar = &candidate;
      nameWords = 2;
    }
    if (grammar != nullptr) break;
  }
  if (grammar == nullptr) {
    if (first == "color") {
      throw DialogScriptError(lineNumber,
                              "expected \"ok\" or \"cancel\" after color, got " + Quoted(words[1]));
    }
    if (first == "key") {
      throw DialogScriptError(lineNumber,
                              "unknown key " + Quoted(words[1]) + " (expected enter or escape)");
    }
    throw DialogScriptError(lineNumber, "unknown action " + Quoted(first));
  }
  // The count must be exact: a two-word name with one argument wants three words. This also keeps
  // words[nameWords + index] in range below.
  size_t wanted = nameWords + grammar->arguments.size();
  if (words.size() != wanted) {
    throw DialogScriptError(lineNumber, std::string(words.size() < wanted ? "too few" : "too many") +
                                            " words: expected \"" + std::string(grammar->usage) +
                                            "\"");
  }
  ScriptAction action = ScriptAction::Of(grammar->kind);
  action.line = lineNumber;
  for (size_t index = 0; index < grammar->arguments.size(); ++index) {
    ReadArgument(grammar->arguments[index], words[nameWords + index], action, lineNumber);
  }
  return action;
}

}  // namespace

// what() holds the message alone; the line number is kept beside it in line_.
DialogScriptError::DialogScriptError(int line, const std::string& message)
    : std::runtime_error(message), line_(line), message_(message) {}

// Reads the script line by line and throws at the first fault, so the actions read before it are
// not returned.
std::vector<ScriptAction> ParseDialogScript(std::string_view text) {
  text = base::WithoutByteOrderMark(text);
  std::vector<ScriptAction> actions;
  int lineNumber = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // For a last line without a newline this goes one past the end, which ends the loop as well.
    at = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers in errors and actions
    // match the text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    // A # starts a comment only as the first character after blanks; later in a line it belongs to
    // a word, as in color ok #FF8000.
    if (first == line.size() || line[first] == '#') continue;
    actions.push_back(ReadAction(SplitWords(line, lineNumber), lineNumber));
  }
  return actions;
}

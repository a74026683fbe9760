/*
 * Reads a recipe file into a Recipe and writes one back as JSON. The bytes are read first; parsing
 * then drops a byte order mark, checks the whole text as JSON, checks its nesting, and only then
 * lets the reader walk it once with a single moving offset. Because grammar is settled beforehand,
 * the reader checks just the recipe's own rules and steps over punctuation loosely. Faults found
 * before the walk are placed by line and column, those found during it by field path. Both reading
 * and parsing turn a failed allocation into an error naming the recipe.
 */
#include "plyhost/dialogs/recipe.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "base/text.h"
#include "base/files.h"
#include "plyhost/cli/commands.h"
#include "plyhost/cli/fault_switches.h"
#include "plyhost/cli/heap_peak.h"
#include "plyhost/cli/standard_input.h"
#include "plyhost/report/summary.h"
#include "scenefile/json_fault_scan.h"
#include "scenefile/json_path.h"
#include "scenefile/json_tokens.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kFormat = "plyforge-recipe";
constexpr int64_t kVersion = 1;
// The refusal text in ReadSetting spells this limit out, so the two change together.
constexpr int64_t kLargestNumber = 1000;

// Walks a recipe's text, which FindJsonFault has passed as JSON, taking one token at a time:
// nothing is built but what the recipe keeps.
class RecipeReader {
 public:
  RecipeReader(const std::string& path, std::string_view text)
      : label_(scenefile::FileLabel(path)), text_(text) {}

  Recipe Read() {
    if (Peek() != '{') Refuse("$", "expected an object");
    ++at_;
    bool seen[kSeenCount] = {};
    Recipe recipe;
    while (Peek() != '}') {
      // Separators are skipped if present rather than demanded: the JSON check has already refused
      // a wrong or absent comma or colon.
      if (Peek() == ',') ++at_;
      const std::string name = DecodedString(NextString(), "$");
      if (Peek() == ':') ++at_;
      const int slot = Slot(name);
      if (slot < 0) Refuse(PathOf(name), "unknown field");
      if (seen[slot]) Refuse(PathOf(name), "duplicate field");
      // Marked before the value is read, so a field given as null and then given again still
      // counts as a duplicate.
      seen[slot] = true;
      if (name == "format") {
        if (Peek() != '"' || DecodedString(NextString(), name) != kFormat) {
          Refuse(name, "expected \"plyforge-recipe\"");
        }
      } else if (name == "version") {
        int64_t version = 0;
        if (!WholeNumber(kVersion, kVersion, version)) Refuse(name, "expected 1");
      } else if (name == "scope") {
        ReadScope(recipe);
      } else if (name == "select") {
        ReadSelect(recipe);
      } else {
        // The four other names are handled above, so the slot here is below kDialogSettings.size()
        // and is the setting's row.
        ReadSetting(static_cast<size_t>(slot), recipe);
      }
    }
    if (!seen[Slot("format")]) Refuse("format", "missing field");
    if (!seen[Slot("version")]) Refuse("version", "missing field");
    // Tested after the loop because fields may come in any order. A false flag is stored as off,
    // so "allDecalTypes": false passes without an intensity.
    if (recipe.settings[kAllDecalTypes] && !recipe.settings[kDecalIntensity]) {
      Refuse(std::string(kRecipeFields[kAllDecalTypes]), "true only with decalIntensity");
    }
    return recipe;
  }

  [[noreturn]] void Refuse(const std::string& path, const std::string& message) const {
    throw PlyhostError(kExitBadInput, label_ + ": " + path + ": " + message);
  }

 private:
  // Slots 0..8 are the settings, then format, version, scope, select.
  static constexpr int kSeenCount = static_cast<int>(kDialogSettings.size()) + 4;

  // For example "decalIntensity" gives 7, "format" 9 and "select" 12; an unknown name gives -1.
  // The order of kOthers fixes the last four slots, and kSeenCount must cover them.
  static int Slot(std::string_view name) {
    for (size_t i = 0; i < kRecipeFields.size(); ++i) {
      if (kRecipeFields[i] == name) return static_cast<int>(i);
    }
    constexpr std::array<std::string_view, 4> kOthers = {"format", "version", "scope", "select"};
    for (size_t i = 0; i < kOthers.size(); ++i) {
      if (kOthers[i] == name) return static_cast<int>(kDialogSettings.size() + i);
    }
    return -1;
  }

  // A field name is written as fault paths write it: quoted when it could not be read plainly.
  static std::string PathOf(const std::string& name) {
    scenefile::JsonPath path;
    path.PushField(name);
    return path.Render();
  }

  // The next byte that is not whitespace ('\0' at the end).
  char Peek() {
    while (at_ < text_.size() && scenefile::IsJsonSpace(text_[at_])) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }

  // The string token starting here, quotes included. REQUIRES: Peek() == '"'.
  std::string_view NextString() {
    // Called for its side effect: it moves at_ past whitespace so that the token starts on its
    // quote.
    Peek();
    // A backslash is stepped over together with the byte after it, so an escaped quote does not
    // end the token: "a\"b" is taken as one token of six bytes.
    const size_t start = at_++;
    while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
    ++at_;
    return text_.substr(start, at_ - start);
  }

  // A number or literal token starting here.
  std::string_view NextScalar() {
    Peek();
    const size_t start = at_;
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != ']' && text_[at_] != '}' &&
           !scenefile::IsJsonSpace(text_[at_])) {
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  // Whether the value here is null, taking it when it is.
  bool TakeNull() {
    // In checked JSON a value starting with n can only be null, so one byte decides.
    if (Peek() != 'n') return false;
    NextScalar();
    return true;
  }

  // The value here as a whole number from min to max, taken when it is a number.
  bool WholeNumber(int64_t min, int64_t max, int64_t& value) {
    const char c = Peek();
    // A value that is no number is left in place, while a number out of range has been taken
    // although the result is false as well. Callers must therefore refuse on false, not try the
    // value another way.
    if (c != '-' && (c < '0' || c > '9')) return false;
    return scenefile::ParseInteger(NextScalar(), min, max, value) == scenefile::NumberResult::kOk;
  }

  // The view may rest on scratch_, which the next call reuses, so it must be used or copied before
  // another string is decoded.
  std::string_view Decoded(std::string_view token, const std::string& path) {
    std::string_view text;
    scenefile::TextProblem problem = scenefile::TextProblem::kNone;
    scenefile::DecodeString(token, scratch_, text, problem);
    // RecipeLines ends each text with a zero byte, so a zero inside one would cut it short and
    // shift the texts after it.
    if (problem == scenefile::TextProblem::kNul) Refuse(path, "text holds U+0000");
    if (problem == scenefile::TextProblem::kLoneSurrogate) Refuse(path, "text holds a lone surrogate");
    return text;
  }
  std::string DecodedString(std::string_view token, const std::string& path) {
    return std::string(Decoded(token, path));
  }

  void ReadSetting(size_t row, Recipe& recipe) {
    // Null leaves the setting off, exactly as if the field were absent; this holds for the flag
    // too.
    if (TakeNull()) return;
    const std::string name(kRecipeFields[row]);
    switch (kDialogSettings[row].form) {
      case SettingForm::kColor: {
        std::string color;
        if (Peek() == '"') color = DecodedString(NextString(), name);
        // A value that is not a string leaves color empty and is refused here along with malformed
        // ones.
        if (color.empty() || !ParseHexColor(color)) {
          Refuse(name, "expected a colour \"#RRGGBB\" (six hex digits) or null");
        }
        // Stored in upper case whatever the file used: "#ff8000" becomes "#FF8000".
        for (char& c : color) {
          if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        }
        recipe.settings[row] = color;
        break;
      }
      case SettingForm::kNumber: {
        int64_t number = -1;
        if (!WholeNumber(0, kLargestNumber, number)) Refuse(name, "expected a whole number from 0 to 1000");
        recipe.settings[row] = std::to_string(number);
        break;
      }
      case SettingForm::kFlag: {
        const char c = Peek();
        // A scalar is taken only when it starts like true or false, so a string, number or bracket
        // gives an empty word and is refused.
        const std::string_view word = c == 't' || c == 'f' ? NextScalar() : std::string_view();
        if (word != "true" && word != "false") Refuse(name, "expected true or false");
        // Being set is what means on; the string carries nothing, and false leaves the entry unset
        // like null.
        if (word == "true") recipe.settings[row] = std::string();
        break;
      }
    }
  }

  void ReadScope(Recipe& recipe) {
    // Leaves the default scope word that Recipe starts with.
    if (TakeNull()) return;
    std::string word;
    if (Peek() == '"') word = DecodedString(NextString(), "scope");
    if (FindScopeWord(word) == nullptr) {
      Refuse("scope", "expected \"all\", \"models\", \"groups\", \"decals\", \"materials\" or null");
    }
    recipe.scope = word;
  }

  // How many values the array here holds and the bytes of its strings, so that the lines
  // are stored without growing.
  void Measure(size_t& values, size_t& stringBytes) const {
    // Scans ahead from at_ without moving it. Only commas and strings directly in the array count,
    // so nested values do not inflate the result. For ["Robot", 2] one comma and a non-empty array
    // give 2 values.
    values = 0;
    stringBytes = 0;
    int depth = 0;
    bool empty = true;
    for (size_t i = at_; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '"') {
        const size_t start = i++;
        while (i < text_.size() && text_[i] != '"') i += text_[i] == '\\' ? 2 : 1;
        // Counts the opening quote but not the closing one, so "Robot" adds 6: five bytes of text
        // and one for the zero that AddText appends. Escapes only shrink when decoded, so the sum
        // is never too small.
        if (depth == 1) stringBytes += i - start;
      } else if (c == '[' || c == '{') {
        ++depth;
        if (depth == 1) continue;
      } else if (c == ']' || c == '}') {
        if (--depth == 0) break;
      } else if (c == ',' && depth == 1) {
        ++values;
      }
      if (depth >= 1 && !scenefile::IsJsonSpace(c)) empty = false;
    }
    // Commas separate values, so there is one more value than commas, except in an empty array,
    // which has none.
    if (!empty) ++values;
  }

  void ReadSelect(Recipe& recipe) {
    const std::string wrong = "expected \"all\" or a list of line texts and indexes";
    if (Peek() == '"') {
      if (Decoded(NextString(), "select") != "all") Refuse("select", wrong);
      recipe.selectAll = true;
      return;
    }
    if (Peek() != '[') Refuse("select", wrong);
    size_t values = 0;
    size_t stringBytes = 0;
    Measure(values, stringBytes);
    recipe.select.Reserve(values, stringBytes);
    ++at_;
    size_t i = 0;
    while (Peek() != ']') {
      if (Peek() == ',') ++at_;
      const std::string path = "select[" + std::to_string(i++) + "]";
      int64_t index = -1;
      if (Peek() == '"') {
        // AddText copies the bytes at once, so the next line may reuse scratch_.
        recipe.select.AddText(Decoded(NextString(), path));
      } else if (WholeNumber(0, INT32_MAX, index)) {
        recipe.select.AddIndex(static_cast<int>(index));
      } else {
        Refuse(path, "expected a line text or a line index (a whole number from 0)");
      }
    }
    ++at_;
  }

  std::string label_;
  std::string_view text_;
  size_t at_ = 0;
  std::string scratch_;
};

// The offset of the first bracket that opens more than kMaxRecipeDepth levels.
// REQUIRES: text is JSON.
std::optional<size_t> TooDeep(std::string_view text) {
  // Brackets inside strings are skipped and do not count. With the limit at 2000, the 2001st
  // bracket open at once is the one reported. Balanced brackets keep the unsigned depth from
  // dropping below zero, hence the need for valid JSON.
  size_t depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"';) i += text[i] == '\\' ? 2 : 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxRecipeDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// The json argument must already be JSON text, and name is written without escaping.
void PutJsonField(std::string& out, std::string_view name, const std::string& json, bool last) {
  out += "  \"";
  out += name;
  out += "\": ";
  out += json;
  out += last ? "\n" : ",\n";
}

}  // namespace

RecipeMemoryWatch::RecipeMemoryWatch(const RunOptions& options) {
  if (!kFaultSwitchesCompiledIn || !options.recipe) return;
  label_ = scenefile::FileLabel(*options.recipe);
  const char* limit = std::getenv("PLYHOST_FAULT_RECIPE_MEMORY");
  if (limit != nullptr) peak_.emplace().Limit(std::strtoull(limit, nullptr, 10));
  traced_ = std::getenv("PLYHOST_TRACE_RECIPE_MEMORY") != nullptr;
  // Tracing without a limit still needs the counter, so traced_ implies that peak_ is set; the
  // destructor relies on this when it reads the peak.
  if (traced_ && !peak_) peak_.emplace();
}

RecipeMemoryWatch::~RecipeMemoryWatch() {
  if (!traced_) return;
  if (!HeapPeak::Counted()) {
    std::fprintf(stderr, "plyhost: trace: reading %s: memory not counted in this build\n",
                 label_.c_str());
  } else {
    std::fprintf(stderr, "plyhost: trace: reading %s took at most %llu bytes\n", label_.c_str(),
                 static_cast<unsigned long long>(peak_->Bytes()));
  }
}

std::string ReadRecipeText(const std::string& path) {
  const std::string label = scenefile::FileLabel(path);
  try {
    std::string reason;
    std::optional<std::string> file =
        base::ReadWholeFile(ReadablePath(path), base::FileKinds::kAnyButFolder, &reason);
    if (!file) throw PlyhostError(kExitBadInput, label + ": cannot read the recipe: " + reason);
    // Moved because returning *file would copy the string and briefly hold the recipe's text
    // twice.
    return std::move(*file);
  } catch (const std::bad_alloc&) {
    throw PlyhostError(kExitFailure, label + ": out of memory");
  }
}

Recipe ParseRecipe(std::string_view file, const std::string& path) {
  const std::string label = scenefile::FileLabel(path);
  try {
    const std::string_view text = base::WithoutByteOrderMark(file);
    std::optional<size_t> faultAt;
    std::string message;
    // The order matters: TooDeep needs valid JSON, so it runs only when no fault was found. Either
    // way faultAt holds an offset into the text after the byte order mark, and the position is
    // counted from there.
    if (std::optional<scenefile::JsonFault> fault = scenefile::FindJsonFault(text)) {
      faultAt = fault->offset;
      message = std::move(fault->message);
    } else if ((faultAt = TooDeep(text))) {
      message = "nested too deeply";
    }
    if (faultAt) {
      const scenefile::TextPosition at = scenefile::PositionOf(text, *faultAt);
      throw PlyhostError(kExitBadInput, label + ":" + std::to_string(at.line) + ":" +
                                            std::to_string(at.column) + ": " + message);
    }
    // The reader only views the text, but the Recipe it returns owns its strings and lines, so the
    // file's bytes may go afterwards.
    return RecipeReader(path, text).Read();
  } catch (const std::bad_alloc&) {
    throw PlyhostError(kExitFailure, label + ": out of memory");
  }
}

std::string RecipeJson(const Recipe& recipe) {
  std::string out = "{\n";
  PutJsonField(out, "format", JsonQuoted(kFormat), false);
  PutJsonField(out, "version", std::to_string(kVersion), false);
  // Each setting is written even when off, as null or, for the flag, false, and both read back as
  // off.
  for (size_t row = 0; row < kDialogSettings.size(); ++row) {
    const std::optional<std::string>& value = recipe.settings[row];
    std::string json;
    switch (kDialogSettings[row].form) {
      case SettingForm::kColor: json = value ? JsonQuoted(*value) : "null"; break;
      case SettingForm::kNumber: json = value ? *value : "null"; break;
      case SettingForm::kFlag: json = value ? "true" : "false"; break;
    }
    PutJsonField(out, kRecipeFields[row], json, false);
  }
  PutJsonField(out, "scope", JsonQuoted(recipe.scope), false);
  std::string select;
  if (recipe.selectAll) {
    select = "\"all\"";
  } else {
    select = "[";
    for (const RecipeLine& line : recipe.select) {
      // A size above 1 means something already follows the bracket, so the first line gets no
      // comma: a text and an index give ["Robot", 2].
      if (select.size() > 1) select += ", ";
      select += line.text ? JsonQuoted(*line.text) : std::to_string(line.index);
    }
    select += "]";
  }
  PutJsonField(out, "select", select, true);
  out += "}\n";
  return out;
}

}  // namespace plyhost

/*
 * Turns a recipe file into a Recipe and a Recipe back into JSON text. Reading goes in stages: the
 * whole file is loaded, a byte order mark is dropped, the text is scanned for JSON faults, and
 * only then does simdjson parse it and RecipeReader walk its fields. A refusal at any stage is
 * thrown as PlyhostError with kExitBadInput, so a caller never gets a half-read Recipe. Both
 * directions find a setting by its row, which kDialogSettings, kRecipeFields and Recipe::settings
 * share, so the three must stay in the same order.
 */
#include "plyhost/recipe.h"

#include <simdjson.h>

#include <cstdint>
#include <new>

#include "platform/byte_order_mark.h"
#include "platform/file_reader.h"
#include "plyhost/commands.h"
#include "plyhost/standard_input.h"
#include "plyhost/summary.h"
#include "scenefile/json_fault_scan.h"
#include "scenefile/json_path.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

namespace dom = simdjson::dom;

constexpr std::string_view kFormat = "plyforge-recipe";
constexpr int64_t kVersion = 1;
constexpr int64_t kLargestNumber = 1000;

class RecipeReader {
 public:
  explicit RecipeReader(const std::string& path) : label_(minihost::FileLabel(path)) {}

  Recipe Read(dom::element root) {
    dom::object fields;
    if (root.get_object().get(fields) != simdjson::SUCCESS) Refuse("$", "expected an object");
    // One flag per slot. simdjson hands over a repeated key as often as it is written, so without
    // these flags the last one would silently win.
    bool seen[kSeenCount] = {};
    Recipe recipe;
    for (const dom::key_value_pair field : fields) {
      const std::string name(field.key);
      const int slot = Slot(name);
      if (slot < 0) Refuse(PathOf(name), "unknown field");
      if (seen[slot]) Refuse(PathOf(name), "duplicate field");
      seen[slot] = true;
      if (name == "format") {
        std::string_view text;
        if (field.value.get_string().get(text) != simdjson::SUCCESS || text != kFormat) {
          Refuse(name, "expected \"plyforge-recipe\"");
        }
      } else if (name == "version") {
        int64_t version = 0;
        // A number written as 1.0 is a double to simdjson, so it is refused although its value is
        // 1.
        if (!field.value.is_int64() || field.value.get_int64().get(version) != simdjson::SUCCESS ||
            version != kVersion) {
          Refuse(name, "expected 1");
        }
      } else if (name == "scope") {
        ReadScope(field.value, recipe);
      } else if (name == "select") {
        ReadSelect(field.value, recipe);
      } else {
        // Only a settings slot gets here: -1 was refused and the four names after the settings
        // have branches of their own, so the slot is a valid row.
        ReadSetting(static_cast<size_t>(slot), field.value, recipe);
      }
    }
    // Fields may come in any order, so what is missing is known only after the loop. An absent
    // scope or select is accepted and keeps the default set in Recipe.
    if (!seen[Slot("format")]) Refuse("format", "missing field");
    if (!seen[Slot("version")]) Refuse("version", "missing field");
    // This needs both rows read, whichever came first. A flag given as false or null left its row
    // empty and passes without decalIntensity.
    if (recipe.settings[kAllDecalTypes] && !recipe.settings[kDecalIntensity]) {
      Refuse(std::string(kRecipeFields[kAllDecalTypes]), "true only with decalIntensity");
    }
    return recipe;
  }

  // Being noreturn, it lets the readers go on after a failed check without an else. It is public
  // so that ReadRecipeFile can report parser errors under the same label.
  [[noreturn]] void Refuse(const std::string& path, const std::string& message) const {
    throw PlyhostError(kExitBadInput, label_ + ": " + path + ": " + message);
  }

 private:
  // Slots 0..8 are the settings, then format, version, scope, select.
  static constexpr int kSeenCount = static_cast<int>(kDialogSettings.size()) + 4;

  // Gives the field's index in the seen flags: "decalIntensity" is 7, and "scope" is 9 + 2 = 11.
  // An unknown name gives -1, which must be tested before it is used as an index.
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
    minihost::JsonPath path;
    path.PushField(name);
    return path.Render();
  }

  // A null leaves the row empty, exactly as an absent field does, whatever the setting's form.
  void ReadSetting(size_t row, dom::element value, Recipe& recipe) const {
    if (value.is_null()) return;
    const std::string name(kRecipeFields[row]);
    switch (kDialogSettings[row].form) {
      case SettingForm::kColor: {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS || !ParseHexColor(text)) {
          Refuse(name, "expected a colour \"#RRGGBB\" (six hex digits) or null");
        }
        std::string color(text);
        // The recipe keeps colours in upper case only, so "#ff8000" is stored as "#FF8000"; the
        // "#" and the digits pass unchanged.
        for (char& c : color) {
          if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        }
        recipe.settings[row] = color;
        break;
      }
      case SettingForm::kNumber: {
        int64_t number = -1;
        // Doubles such as 1.5 or 1e2 fail the type test, and 1001 fails the range. A 0 is stored
        // as a value, so it is not the same as null, which leaves the setting off.
        if (!value.is_int64() || value.get_int64().get(number) != simdjson::SUCCESS ||
            number < 0 || number > kLargestNumber) {
          Refuse(name, "expected a whole number from 0 to 1000");
        }
        recipe.settings[row] = std::to_string(number);
        break;
      }
      case SettingForm::kFlag: {
        bool on = false;
        if (value.get_bool().get(on) != simdjson::SUCCESS) Refuse(name, "expected true or false");
        // For a flag the presence of a value means on, not its text. A false stays empty like
        // null, and RecipeJson writes both back as false.
        if (on) recipe.settings[row] = std::string();
        break;
      }
    }
  }

  void ReadScope(dom::element value, Recipe& recipe) const {
    if (value.is_null()) return;
    std::string_view word;
    if (value.get_string().get(word) != simdjson::SUCCESS || FindScopeWord(word) == nullptr) {
      Refuse("scope", "expected \"all\", \"models\", \"groups\", \"decals\", \"materials\" or null");
    }
    // The word is a view into the parser's memory, so it is copied to outlive the parser.
    recipe.scope = std::string(word);
  }

  // Unlike the scope and the settings, select may not be null. An empty list is accepted and
  // selects nothing, with selectAll left false.
  void ReadSelect(dom::element value, Recipe& recipe) const {
    std::string_view word;
    if (value.get_string().get(word) == simdjson::SUCCESS) {
      if (word != "all") Refuse("select", "expected \"all\" or a list of line texts and indexes");
      recipe.selectAll = true;
      return;
    }
    dom::array lines;
    if (value.get_array().get(lines) != simdjson::SUCCESS) {
      Refuse("select", "expected \"all\" or a list of line texts and indexes");
    }
    size_t i = 0;
    for (const dom::element line : lines) {
      const std::string path = "select[" + std::to_string(i++) + "]";
      std::string_view text;
      int64_t index = -1;
      if (line.get_string().get(text) == simdjson::SUCCESS) {
        if (text.find('\0') != std::string_view::npos) Refuse(path, "text holds U+0000");
        // With a text present the index is a filler: RecipeJson looks at the text first.
        recipe.select.push_back({std::string(text), 0});
      } else if (line.is_int64() && line.get_int64().get(index) == simdjson::SUCCESS &&
                 index >= 0 && index <= INT32_MAX) {
        recipe.select.push_back({std::nullopt, static_cast<int>(index)});
      } else {
        Refuse(path, "expected a line text or a line index (a whole number from 0)");
      }
    }
  }

  std::string label_;
};

// The value must already be JSON text, and the name is written without escaping. JSON allows no
// comma after the final member, hence the last flag.
void PutJsonField(std::string& out, std::string_view name, const std::string& json, bool last) {
  out += "  \"";
  out += name;
  out += "\": ";
  out += json;
  out += last ? "\n" : ",\n";
}

}  // namespace

Recipe ReadRecipeFile(const std::string& path) {
  const std::string label = minihost::FileLabel(path);
  std::string reason;
  const std::optional<std::string> file =
      ReadWholeFile(ReadablePath(path), FileKinds::kAnyButFolder, &reason);
  if (!file) throw PlyhostError(kExitBadInput, label + ": cannot read the recipe: " + reason);
  const std::string_view text = WithoutByteOrderMark(*file);
  if (const std::optional<minihost::JsonFault> fault = minihost::FindJsonFault(text)) {
    // The fault's offset counts from the text without the byte order mark, so the position must be
    // worked out on that same view.
    const minihost::TextPosition at = minihost::PositionOf(text, fault->offset);
    throw PlyhostError(kExitBadInput, label + ":" + std::to_string(at.line) + ":" +
                                          std::to_string(at.column) + ": " + fault->message);
  }
  // The parser owns the parsed document, so root and the views taken from it hold only while it
  // lives. The padded copy gives simdjson the spare bytes it reads past the end of the text.
  dom::parser parser;
  const simdjson::padded_string padded(text);
  dom::element root;
  const simdjson::error_code error = parser.parse(padded).get(root);
  // Lack of memory is not a fault in the recipe, so it leaves as bad_alloc and not as a bad-input
  // error.
  if (error == simdjson::MEMALLOC) throw std::bad_alloc();
  RecipeReader reader(path);
  if (error != simdjson::SUCCESS) reader.Refuse("$", simdjson::error_message(error));
  return reader.Read(root);
}

// Writes settings that are off too, as null or false, so the output has every field whatever the
// recipe holds.
std::string RecipeJson(const Recipe& recipe) {
  std::string out = "{\n";
  PutJsonField(out, "format", JsonQuoted(kFormat), false);
  PutJsonField(out, "version", std::to_string(kVersion), false);
  for (size_t row = 0; row < kDialogSettings.size(); ++row) {
    const std::optional<std::string>& value = recipe.settings[row];
    std::string json;
    switch (kDialogSettings[row].form) {
      case SettingForm::kColor: json = value ? JsonQuoted(*value) : "null"; break;
      // The digits go out unquoted, which relies on the row holding a plain whole number as
      // ReadSetting stores it.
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
      // A size above 1 means something follows the opening bracket. A text "Robot" and an index 2
      // give ["Robot", 2], and no lines give [].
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

// Reads the resource JSON format into a ResourceSet. The format's depth is fixed
// (root, dialog, control, style list), so each level has its own reader; the set's lookups
// follow.
#include "ui/resource_set.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

constexpr std::string_view kFormatName = "plyforge-resources";
// The largest unsigned 16-bit value; kMaxCoordinate is the largest signed one.
constexpr int kMaxId = 65535;
constexpr int kMaxCoordinate = 32767;

// One row of a table that pairs a JSON spelling with its value; ReadName searches the rows in
// order.
template <class Value>
struct Named {
  std::string_view name;
  Value value;
};

// The count must equal the number of rows. Were it 11 for these ten, the last row would have an
// empty name, and a kind of "" in the JSON would be read as kPushButton.
constexpr std::array<Named<ControlKind>, 10> kControlKinds{{
    {"pushButton", ControlKind::kPushButton},
    {"defPushButton", ControlKind::kDefPushButton},
    {"checkBox", ControlKind::kCheckBox},
    {"autoCheckBox", ControlKind::kAutoCheckBox},
    {"radioButton", ControlKind::kRadioButton},
    {"autoRadioButton", ControlKind::kAutoRadioButton},
    {"edit", ControlKind::kEdit},
    {"label", ControlKind::kLabel},
    {"groupBox", ControlKind::kGroupBox},
    {"listBox", ControlKind::kListBox},
}};

// Each value must be a bit of its own, since ReadStyles takes a bit that is already set for a
// repeated style.
constexpr std::array<Named<uint32_t>, 13> kControlStyles{{
    {"group", kStyleGroup},
    {"tabStop", kStyleTabStop},
    {"disabled", kStyleDisabled},
    {"digitsOnly", kStyleDigitsOnly},
    {"border", kStyleBorder},
    {"rightAligned", kStyleRightAligned},
    {"autoHScroll", kStyleAutoHScroll},
    {"vScroll", kStyleVScroll},
    {"hScroll", kStyleHScroll},
    {"notify", kStyleNotify},
    {"noSort", kStyleNoSort},
    {"noIntegralHeight", kStyleNoIntegralHeight},
    {"extendedSelect", kStyleExtendedSelect},
}};

constexpr std::array<Named<uint32_t>, 3> kDialogStyles{{
    {"modalFrame", kDialogModalFrame},
    {"caption", kDialogCaption},
    {"systemMenu", kDialogSystemMenu},
}};

std::string Quoted(std::string_view text) { return base::JsonQuotedText(text); }

// A name that would make the path ambiguous or unreadable (empty, or holding a control
// character, '"', '\\', '.', '[' or ']') is written ["name"] in JSON quoting.
bool IsPlainSegment(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\' || c == '.' || c == '[' ||
        c == ']') {
      return false;
    }
  }
  return true;
}

// Extends a path by a field name, dropping the root's "$" before a plain one: "$" and "dialogs"
// give dialogs, "dialogs[0]" and "id" give dialogs[0].id. A name such as a.b at the root gives
// $["a.b"], so its dot can't be read as a step down.
std::string Member(const std::string& path, std::string_view name) {
  if (!IsPlainSegment(name)) return path + "[" + base::JsonQuotedText(name) + "]";
  return path == "$" ? std::string(name) : path + "." + std::string(name);
}

std::string Index(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// One JSON object of the format: refuses unknown and repeated fields up front, then
// hands out the known ones.
class ObjectReader {
 public:
  // The fields are kept as views and elements that point into the parser's document, so a reader
  // must not outlive the parser in Parse. The list of known names is used just here and not kept.
  ObjectReader(element value, std::string path, std::initializer_list<std::string_view> known)
      : path_(std::move(path)) {
    if (value.type() != element_type::OBJECT) throw ResourceError(path_, "expected an object");
    simdjson::dom::object object;
    if (value.get(object)) throw ResourceError(path_, "expected an object");
    for (auto field : object) {
      std::string fieldPath = Member(path_, field.key);
      if (std::find(known.begin(), known.end(), field.key) == known.end()) {
        throw ResourceError(fieldPath, "unknown field");
      }
      // simdjson hands over repeated keys one by one; without this check Find would quietly take
      // the first and ignore the rest.
      for (const auto& seen : fields_) {
        if (seen.first == field.key) throw ResourceError(fieldPath, "duplicate field");
      }
      fields_.emplace_back(field.key, field.value);
    }
  }

  // A field whose value is JSON null counts as present, so a null caption is refused by ReadString
  // with "expected a string" and not treated as left out.
  std::optional<element> Find(std::string_view name) const {
    for (const auto& field : fields_) {
      if (field.first == name) return field.second;
    }
    return std::nullopt;
  }
  // The error names the absent field itself, as in "dialogs[0].font: missing field", not the
  // object that lacks it.
  element Require(std::string_view name) const {
    std::optional<element> value = Find(name);
    if (!value) throw ResourceError(Member(path_, name), "missing field");
    return *value;
  }
  std::string Path(std::string_view name) const { return Member(path_, name); }

 private:
  std::string path_;
  std::vector<std::pair<std::string_view, element>> fields_;
};

// Reads an integer within minimum and maximum, both included. A number written with a fraction or
// exponent is a double to simdjson, so 5.0 is refused as "expected an integer".
int ReadInt(element value, const std::string& path, int minimum, int maximum) {
  int64_t number = 0;
  if (value.type() == element_type::INT64) {
    if (value.get(number)) throw ResourceError(path, "expected an integer");
  } else if (value.type() == element_type::UINT64) {
    // simdjson uses this type for integers above INT64_MAX. Any value over the int maximum will do
    // here, so that the check below reports "out of range" and not a wrong type.
    number = INT64_MAX;
  } else {
    throw ResourceError(path, "expected an integer");
  }
  if (number < minimum || number > maximum) {
    throw ResourceError(path, "out of range (" + std::to_string(minimum) + " to " +
                                  std::to_string(maximum) + ")");
  }
  return static_cast<int>(number);
}

// Returns a copy, because the view points into the parser's memory, which is gone once Parse
// returns.
std::string ReadString(element value, const std::string& path) {
  if (value.type() != element_type::STRING) throw ResourceError(path, "expected a string");
  std::string_view text;
  if (value.get(text)) throw ResourceError(path, "expected a string");
  return std::string(text);
}

// Looks a JSON string up in a table, matching case and spelling exactly. The word in what goes
// into the message, as in: unknown style "tab".
template <class Value, size_t N>
Value ReadName(element value, const std::string& path, const std::array<Named<Value>, N>& table,
               std::string_view what) {
  std::string name = ReadString(value, path);
  for (const auto& entry : table) {
    if (entry.name == name) return entry.value;
  }
  throw ResourceError(path, "unknown " + std::string(what) + " " + Quoted(name));
}

simdjson::dom::array ReadArray(element value, const std::string& path) {
  if (value.type() != element_type::ARRAY) throw ResourceError(path, "expected an array");
  simdjson::dom::array entries;
  if (value.get(entries)) throw ResourceError(path, "expected an array");
  return entries;
}

// Joins the named flags into one bit set; an empty array gives 0. For ["group", "border"] it joins
// 1 and 16 to 17. A second "border" finds 17 & 16 nonzero and is refused under its own index, [2].
template <size_t N>
uint32_t ReadStyles(element value, const std::string& path,
                    const std::array<Named<uint32_t>, N>& table) {
  uint32_t styles = 0;
  size_t index = 0;
  for (element entry : ReadArray(value, path)) {
    std::string entryPath = Index(path, index++);
    uint32_t style = ReadName(entry, entryPath, table, "style");
    if ((styles & style) != 0) throw ResourceError(entryPath, "style given twice");
    styles |= style;
  }
  return styles;
}

// Reads one control; kind and rect are required, while a missing id, caption or style leaves the
// default from ControlTemplate.
ControlTemplate ReadControl(element value, const std::string& path) {
  ObjectReader object(value, path, {"id", "kind", "caption", "rect", "style"});
  ControlTemplate control;
  // Zero is a valid control id, unlike for dialogs. Without the field the id stays -1, which
  // ReadDialog exempts from its duplicate check.
  if (auto id = object.Find("id")) control.id = ReadInt(*id, object.Path("id"), 0, kMaxId);
  control.kind = ReadName(object.Require("kind"), object.Path("kind"), kControlKinds, "kind");
  if (auto caption = object.Find("caption")) {
    control.caption = ReadString(*caption, object.Path("caption"));
  }
  std::string rectPath = object.Path("rect");
  simdjson::dom::array rect = ReadArray(object.Require("rect"), rectPath);
  // Must come before the loop, which writes to numbers[index] without a bound of its own.
  if (rect.size() != 4) throw ResourceError(rectPath, "expected [x, y, width, height]");
  std::array<int, 4> numbers{};
  size_t index = 0;
  for (element number : rect) {
    // The first two numbers are x and y and may be negative; width and height start at 0. So [-5,
    // 10, 50, 14] is read, while [5, 10, -1, 14] fails at rect[2].
    int minimum = index < 2 ? -kMaxCoordinate : 0;
    numbers[index] = ReadInt(number, Index(rectPath, index), minimum, kMaxCoordinate);
    ++index;
  }
  control.x = numbers[0];
  control.y = numbers[1];
  control.width = numbers[2];
  control.height = numbers[3];
  if (auto style = object.Find("style")) {
    control.style = ReadStyles(*style, object.Path("style"), kControlStyles);
  }
  return control;
}

// Reads one dialog; all its fields but style are required, though controls may be an empty array.
// The font has its own reader, so its faults carry paths such as dialogs[0].font.size.
DialogTemplate ReadDialog(element value, const std::string& path) {
  ObjectReader object(value, path,
                      {"id", "caption", "width", "height", "font", "style", "controls"});
  DialogTemplate dialog;
  dialog.id = ReadInt(object.Require("id"), object.Path("id"), 1, kMaxId);
  dialog.caption = ReadString(object.Require("caption"), object.Path("caption"));
  dialog.width = ReadInt(object.Require("width"), object.Path("width"), 0, kMaxCoordinate);
  dialog.height = ReadInt(object.Require("height"), object.Path("height"), 0, kMaxCoordinate);
  ObjectReader font(object.Require("font"), object.Path("font"), {"name", "size"});
  dialog.fontName = ReadString(font.Require("name"), font.Path("name"));
  dialog.fontPointSize = ReadInt(font.Require("size"), font.Path("size"), 1, kMaxCoordinate);
  if (auto style = object.Find("style")) {
    dialog.style = ReadStyles(*style, object.Path("style"), kDialogStyles);
  }
  std::string controlsPath = object.Path("controls");
  std::set<int> ids;
  size_t index = 0;
  for (element entry : ReadArray(object.Require("controls"), controlsPath)) {
    std::string controlPath = Index(controlsPath, index++);
    ControlTemplate control = ReadControl(entry, controlPath);
    // Controls without an id are not entered in the set, so a dialog can hold several of them. For
    // the others, insert reports false when the id was already there.
    if (control.id >= 0 && !ids.insert(control.id).second) {
      throw ResourceError(Member(controlPath, "id"),
                          "duplicate control id " + std::to_string(control.id));
    }
    dialog.controls.push_back(std::move(control));
  }
  return dialog;
}

}  // namespace

// Checks the root's field names first, then format, then version, then the contents, and throws at
// the first fault. The set is local until the end, so a caller never receives a partly read one.
ResourceSet ResourceSet::Parse(std::string_view text) {
  text = base::WithoutByteOrderMark(text);
  // Owns the memory behind the elements and field names used below, so it has to live until the
  // last of them is read. What goes into the set is copied out as numbers and std::string.
  simdjson::dom::parser parser;
  element root;
  // The last argument lets simdjson copy the text into a buffer with the spare bytes it needs
  // after the end, which a string_view doesn't promise.
  if (auto error = parser.parse(text.data(), text.size(), true).get(root)) {
    throw ResourceError("$", std::string("not valid JSON: ") + simdjson::error_message(error));
  }
  ObjectReader object(root, "$", {"format", "version", "dialogs", "strings"});
  if (ReadString(object.Require("format"), object.Path("format")) != kFormatName) {
    throw ResourceError(object.Path("format"), "expected " + Quoted(kFormatName));
  }
  // The full int range is let through here so that a version of 2 or -1 gets the message about
  // versions below, not one about a range.
  if (ReadInt(object.Require("version"), object.Path("version"), INT32_MIN, INT32_MAX) != 1) {
    throw ResourceError(object.Path("version"), "unsupported version (expected 1)");
  }

  ResourceSet set;
  // Both lists may be left out: a document with just format and version gives an empty set.
  if (auto dialogs = object.Find("dialogs")) {
    std::string path = object.Path("dialogs");
    size_t index = 0;
    for (element entry : ReadArray(*dialogs, path)) {
      std::string dialogPath = Index(path, index++);
      DialogTemplate dialog = ReadDialog(entry, dialogPath);
      // Looks through the dialogs added so far, so it must run before the push, or each dialog
      // would find itself.
      if (set.FindDialog(dialog.id) != nullptr) {
        throw ResourceError(Member(dialogPath, "id"),
                            "duplicate dialog id " + std::to_string(dialog.id));
      }
      set.dialogs_.push_back(std::move(dialog));
    }
  }
  if (auto strings = object.Find("strings")) {
    std::string path = object.Path("strings");
    size_t index = 0;
    for (element entry : ReadArray(*strings, path)) {
      std::string entryPath = Index(path, index++);
      ObjectReader fields(entry, entryPath, {"id", "text"});
      StringResource resource;
      resource.id = ReadInt(fields.Require("id"), fields.Path("id"), 0, kMaxId);
      resource.text = ReadString(fields.Require("text"), fields.Path("text"));
      // Checked against strings alone: a dialog and a string may share an id.
      if (set.FindString(resource.id) != nullptr) {
        throw ResourceError(fields.Path("id"),
                            "duplicate string id " + std::to_string(resource.id));
      }
      set.strings_.push_back(std::move(resource));
    }
  }
  return set;
}

// The base is built before the members, so path is still whole when what() is put together and is
// moved from after that.
ResourceError::ResourceError(std::string path, const std::string& message)
    : std::runtime_error(path + ": " + message), path_(std::move(path)), message_(message) {}

// Ids are unique in a parsed set, so the first match is the only one. The pointer leads into the
// set and must not be used after the set is destroyed or assigned to.
const DialogTemplate* ResourceSet::FindDialog(int id) const {
  for (const DialogTemplate& dialog : dialogs_) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

// An entry with empty text gives a pointer to an empty string, so callers can tell it from a
// missing id, which gives null.
const std::string* ResourceSet::FindString(int id) const {
  for (const StringResource& entry : strings_) {
    if (entry.id == id) return &entry.text;
  }
  return nullptr;
}

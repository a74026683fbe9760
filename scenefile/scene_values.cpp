/*
 * Turns single JSON values into what a scene stores: 32-bit patterns, copied text, type codes and
 * sorted key lists. The readers look at the raw token and judge its shape first, so a well-formed
 * value of the wrong kind ends in Fail with a message, while broken JSON ends in Syntax. Decoded
 * value text may lie in scratch_, which the next decoding uses again, so text that must last is
 * copied into the scene. Readers of nested arrays push and pop indexes on path_ to place their
 * faults.
 */
#include "scenefile/scene_values.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <vector>

#include "minihost/type_codes.h"
#include "base/text.h"

namespace scenefile {

namespace ondemand = simdjson::ondemand;

int32_t ImpliedType(Role role) {
  switch (role) {
    case Role::kDecal: return minihost::node_type::kDecal;
    case Role::kGroup: return minihost::node_type::kGroup;
    case Role::kClip: return minihost::node_type::kDecalClip;
    // A plain child has no implied type, so callers test the role before they rely on the result.
    default: return -1;
  }
}

// Decides which fault a token of the wrong kind is. A number or string shape is only a first
// guess, so 01 or a bad escape must still be caught as broken JSON before the message is used.
void ValueReader::ExpectedFail(std::string_view token, TokenShape shape, const char* message) {
  if (shape == TokenShape::kMalformed) Syntax();
  if (shape == TokenShape::kNumber && !IsJsonNumber(token)) Syntax();
  if (shape == TokenShape::kString) {
    std::string_view text;
    TextProblem problem;
    if (!DecodeString(token, scratch_, text, problem)) Syntax();
  }
  Fail(message);
}

// The parser's raw token can carry white space up to the next token, which has to go before the
// text is judged or parsed.
std::string_view ValueReader::TokenOf(ondemand::value& value) { return TrimToken(value.raw_json_token()); }

namespace {

// Whether a value's raw token opens with `bracket`: an object's or array's token is only
// its bracket and the space after it, so the first byte tells, and no trimming is needed.
bool OpensWith(ondemand::value& value, char bracket) {
  const std::string_view raw = value.raw_json_token();
  return !raw.empty() && raw[0] == bracket;
}

}  // namespace

ondemand::object ValueReader::ExpectObject(ondemand::value& value) {
  if (!OpensWith(value, '{')) {
    std::string_view token = TokenOf(value);
    ExpectedFail(token, ShapeOf(token), "expected an object");
  }
  ondemand::object object;
  if (value.get_object().get(object)) Syntax();
  return object;
}

ondemand::array ValueReader::ExpectArray(ondemand::value& value, const char* message) {
  if (!OpensWith(value, '[')) {
    std::string_view token = TokenOf(value);
    ExpectedFail(token, ShapeOf(token), message);
  }
  ondemand::array array;
  if (value.get_array().get(array)) Syntax();
  return array;
}

std::string_view ValueReader::KeyText(ondemand::field& field) {
  std::string_view text;
  TextProblem problem;
  // Keys have a scratch buffer of their own, so decoding a value does not disturb the current key;
  // decoding the next key may.
  if (!DecodeStringFrom(field.key().raw(), keyScratch_, text, problem)) Syntax();
  if (problem != TextProblem::kNone) Fail("a field name holds U+0000 or an unpaired surrogate");
  return text;
}

int32_t ValueReader::ReadTypeCode(ondemand::value& value, std::optional<int32_t> (*codeOf)(std::string_view),
                                  const char* kind) {
  std::string_view token = TokenOf(value);
  TokenShape shape = ShapeOf(token);
  if (shape == TokenShape::kString) {
    std::string_view text;
    TextProblem problem;
    if (!DecodeString(token, scratch_, text, problem)) Syntax();
    std::optional<int32_t> code = codeOf(text);
    if (!code) {
      std::string message = "unknown ";
      message += kind;
      message += " type ";
      message += base::JsonQuotedText(text);
      Fail(message);
    }
    return *code;
  }
  if (shape == TokenShape::kNumber) {
    int64_t code = 0;
    // A number is accepted without asking whether it stands for a known type; only its form and
    // range are checked here.
    NumberResult result = ParseInteger(token, 0, INT32_MAX, code);
    if (result == NumberResult::kMalformed) Syntax();
    if (result == NumberResult::kNotInteger) Fail("expected a type name or an integer code");
    if (result == NumberResult::kOutOfRange) Fail("type code out of range");
    return static_cast<int32_t>(code);
  }
  ExpectedFail(token, shape, "expected a type name or an integer code");
}

int32_t ValueReader::ReadNodeType(ondemand::value value, Role role) {
  const int32_t type = ReadTypeCode(value, minihost::NodeTypeCode, "node");
  if (role != Role::kChild) {
    if (type != ImpliedType(role)) {
      Fail(role == Role::kDecal   ? "an element of decals is a decal"
           : role == Role::kGroup ? "an element of groups is a group"
                                  : "an element of clips is a decalClip");
    }
    return type;
  }
  // The refused cases need no break because Fail throws. A code without a case here, even one that
  // has no name, is accepted.
  switch (type) {
    case minihost::node_type::kDecal: Fail("a decal belongs in a model's decals");
    case minihost::node_type::kGroup: Fail("a group belongs in a model's groups");
    case minihost::node_type::kDecalClip: Fail("a decal clip belongs in a decal's clips");
    case minihost::node_type::kDecalContainer:
    case minihost::node_type::kDecalClipContainer:
    case minihost::node_type::kGroupContainer: Fail("containers are made from the decals, groups and clips arrays");
    default: return type;
  }
}

std::string ValueReader::TypeText(int32_t type) {
  std::optional<std::string_view> name = minihost::PropertyTypeName(type);
  return name ? std::string(*name) : "type " + std::to_string(type);
}

const char* ValueReader::ReadName(ondemand::value value) {
  std::string_view token = TokenOf(value);
  TokenShape shape = ShapeOf(token);
  if (shape != TokenShape::kString) ExpectedFail(token, shape, "expected a string");
  std::string_view text = DecodeText(token, kMaxNameBytes);
  // For Size the sum is 4 * 31 + 83 * 7 + 101 = 806, and the remainder picks the slot. The empty
  // name is set apart because front and back need at least one character.
  const size_t hash = text.empty() ? 0 : text.size() * 31 + static_cast<unsigned char>(text.front()) * 7 +
                                             static_cast<unsigned char>(text.back());
  SharedName& shared = names_[hash % kSharedNames];
  // Different names can share a slot, so the text itself is compared; a miss replaces the older
  // entry. Properties of the same name may thus share one pointer, so the text must not be changed
  // in place.
  if (shared.text != nullptr && shared.size == text.size() && std::memcmp(shared.text, text.data(), text.size()) == 0) {
    return shared.text;
  }
  const char* copy = scene_.CopyText(text);
  shared = SharedName{copy, text.size()};
  return copy;
}

int32_t ValueReader::ReadPropertyType(ondemand::value value) {
  return ReadTypeCode(value, minihost::PropertyTypeCode, "property");
}

// ---- values ----

uint32_t ValueReader::ReadValueBits(const minihost::Object& property, ondemand::value& value) {
  switch (property.valueKind) {
    case minihost::ValueKind::kBool:
      // Other types of this kind are written as 0 or 1 in the document, not true or false.
      if (property.type == minihost::property_type::kBool) return ReadBool(value);
      return static_cast<uint32_t>(ReadInteger(value, 0, 1, "expected 0 or 1", "expected 0 or 1"));
    case minihost::ValueKind::kFloat: {
      std::string_view token = TokenOf(value);
      TokenShape shape = ShapeOf(token);
      if (shape != TokenShape::kNumber) ExpectedFail(token, shape, "expected a number");
      float number = 0;
      NumberResult result = ParseFloat(token, number);
      if (result == NumberResult::kMalformed) Syntax();
      if (result == NumberResult::kOutOfRange) Fail("number too large for a 32-bit float");
      return minihost::BitsOf(number);
    }
    case minihost::ValueKind::kColor: return ReadColor(value);
    case minihost::ValueKind::kTime: return ReadTicks(value);
    case minihost::ValueKind::kTypeValue:
      return static_cast<uint32_t>(
          ReadInteger(value, 0, UINT32_MAX, "expected an integer", "type value out of range"));
    default: Syntax();  // not reached: callers read only value types here
  }
}

int64_t ValueReader::ReadInteger(ondemand::value& value, int64_t min, int64_t max, const char* wrongKind,
                    const char* outOfRange) {
  std::string_view token = TokenOf(value);
  TokenShape shape = ShapeOf(token);
  if (shape != TokenShape::kNumber) ExpectedFail(token, shape, wrongKind);
  int64_t number = 0;
  switch (ParseInteger(token, min, max, number)) {
    case NumberResult::kOk: return number;
    case NumberResult::kMalformed: Syntax();
    case NumberResult::kNotInteger: Fail(wrongKind);
    case NumberResult::kOutOfRange: Fail(outOfRange);
  }
  Syntax();
}

uint32_t ValueReader::ReadTicks(ondemand::value& value) {
  // A negative time keeps its two's complement pattern: -1 is stored as 4294967295, and ReadKeys
  // casts it back to -1.
  return static_cast<uint32_t>(
      static_cast<int32_t>(ReadInteger(value, INT32_MIN, INT32_MAX, "expected an integer", "time out of range")));
}

uint32_t ValueReader::ReadBool(ondemand::value& value) {
  std::string_view token = TokenOf(value);
  TokenShape shape = ShapeOf(token);
  if (shape == TokenShape::kTrue) return 1;
  if (shape == TokenShape::kFalse) return 0;
  ExpectedFail(token, shape, "expected true or false");
}

uint32_t ValueReader::ReadColor(ondemand::value& value) {
  ondemand::array array = ExpectArray(value, "expected [red, green, blue, fourth]");
  std::array<uint8_t, 4> bytes{};
  int64_t count = 0;
  for (auto element : array) {
    ondemand::value byte;
    if (element.get(byte)) Syntax();
    path_.PushIndex(count);
    // Tested before the write, which would otherwise pass the end of bytes, and after the index is
    // pushed, so a fifth element is reported at index 4.
    if (count == 4) Fail("a colour has four bytes: [red, green, blue, fourth]");
    bytes[static_cast<size_t>(count)] = static_cast<uint8_t>(
        ReadInteger(byte, 0, 255, "expected an integer from 0 to 255", "colour byte out of range"));
    path_.Pop();
    ++count;
  }
  // Too few bytes are reported at the colour itself, since no element is left on the path.
  if (count < 4) Fail("a colour has four bytes: [red, green, blue, fourth]");
  return minihost::BitsOf(ColorBuf{bytes[0], bytes[1], bytes[2], bytes[3]});
}

void ValueReader::ReadKeys(minihost::Object& property, ondemand::value& value) {
  ondemand::array array = ExpectArray(value);
  // Gathered apart from the property, so a fault midway leaves its keys as they were.
  std::vector<minihost::KeyRecord> keys;
  bool ascending = true;
  std::unordered_set<int32_t> times;  // used once the keys stop ascending
  int64_t index = 0;
  for (auto element : array) {
    ondemand::value pairValue;
    if (element.get(pairValue)) Syntax();
    path_.PushIndex(index);
    ondemand::array pair = ExpectArray(pairValue, "expected [ticks, value]");
    minihost::KeyRecord key;
    int64_t part = 0;
    for (auto item : pair) {
      ondemand::value itemValue;
      if (item.get(itemValue)) Syntax();
      path_.PushIndex(part);
      if (part == 0) {
        key.ticks = static_cast<int32_t>(ReadTicks(itemValue));
        // Ascending keys need no set. At the first time not above its predecessor the earlier ones
        // are put in: for 0, 10, 5 the set gets 0 and 10, then 5 goes in as new. For 0, 10, 10 the
        // last insert fails, so equality has to count as not ascending.
        if (ascending && !keys.empty() && key.ticks <= keys.back().ticks) {
          ascending = false;
          for (const minihost::KeyRecord& earlier : keys) times.insert(earlier.ticks);
        }
        bool duplicate = ascending ? false : !times.insert(key.ticks).second;
        if (duplicate) Fail("duplicate key time");
      } else if (part == 1) {
        key.bits = ReadValueBits(property, itemValue);
      } else {
        Fail("a key is [ticks, value]");
      }
      path_.Pop();
      ++part;
    }
    if (part < 2) Fail("a key is [ticks, value]");
    keys.push_back(key);
    path_.Pop();
    ++index;
  }
  if (!ascending) {
    // Times are unique by now, so the order of the result is fully determined.
    std::sort(keys.begin(), keys.end(),
              [](const minihost::KeyRecord& a, const minihost::KeyRecord& b) { return a.ticks < b.ticks; });
  }
  // The property gets its keys in rising time order whatever their order in the document; an empty
  // array assigns an empty list.
  property.keys.Assign(std::move(keys));
}

const char* ValueReader::ReadTextOrNull(ondemand::value& value, size_t maxBytes) {
  std::string_view token = TokenOf(value);
  TokenShape shape = ShapeOf(token);
  // A null in the document stays distinct from an empty string, which is copied as text.
  if (shape == TokenShape::kNull) return nullptr;
  if (shape != TokenShape::kString) ExpectedFail(token, shape, "expected a string or null");
  return ReadText(token, maxBytes);
}

std::string_view ValueReader::DecodeText(std::string_view token, size_t maxBytes) {
  std::string_view text;
  TextProblem problem;
  if (!DecodeString(token, scratch_, text, problem)) Syntax();
  // JSON escapes can spell both of these, but U+0000 would end a C string early, and a lone
  // surrogate has no valid UTF-8 form.
  if (problem == TextProblem::kNul) Fail("the text holds U+0000");
  if (problem == TextProblem::kLoneSurrogate) Fail("the text holds an unpaired surrogate");
  if (text.size() > maxBytes) Fail("name longer than " + std::to_string(maxBytes) + " bytes");
  return text;
}

// The view from DecodeText may not outlast the next decoding, so callers get a copy made by the
// scene.
const char* ValueReader::ReadText(std::string_view token, size_t maxBytes) {
  return scene_.CopyText(DecodeText(token, maxBytes));
}

}  // namespace scenefile

/*
 * Turns a property's raw 32 bits into JSON according to its value kind. PutPropertyValue writes
 * into the caller's JsonOut, while the two string functions run it over a temporary string through
 * JsonText, so both routes format a value with the same code.
 */
#include "scenefile/property_json.h"

#include <cmath>
#include <memory>
#include <string>
#include <stdexcept>

#include "minihost/type_codes.h"

namespace scenefile {
namespace {

// Appends to a string it only refers to, so that string must outlive the sink.
class TextSink final : public SceneSink {
 public:
  explicit TextSink(std::string& text) : text_(text) {}
  void Write(const char* data, size_t size) override { text_.append(data, size); }

 private:
  std::string& text_;
};

// A JsonOut over a string, for one short text.
template <class Write>
std::string JsonText(Write&& write) {
  std::string text;
  TextSink sink(text);
  auto out = std::make_unique<JsonOut>(sink);
  write(*out);
  // Bytes still held in the JsonOut must reach the string before it is returned.
  out->Flush();
  return text;
}

}  // namespace

void PutPropertyValue(JsonOut& out, const minihost::Object& property, uint32_t bits, bool spaced) {
  switch (property.valueKind) {
    case minihost::ValueKind::kBool:
      if (property.type == minihost::property_type::kBool) {
        out.Put(bits ? "true" : "false");
      } else {
        // Other types sharing this value kind keep their number: bits 2 gives 2, not true.
        out.Integer(bits);
      }
      break;
    case minihost::ValueKind::kFloat: {
      const float value = minihost::FloatOf(bits);
      // JSON has no form for NaN or infinity, so this throws before any byte of the value is put
      // out.
      if (!std::isfinite(value)) {
        throw SceneWriteError("cannot write property " +
                                 base::JsonQuotedText(property.name ? property.name.get() : "") +
                                 ": its value is not a finite number");
      }
      out.Float(value);
      break;
    }
    case minihost::ValueKind::kColor: {
      const ColorBuf color = minihost::ColorOfBits(bits);
      const std::string_view comma = spaced ? ", " : ",";
      out.Put('[');
      out.Integer(color.red);
      out.Put(comma);
      out.Integer(color.green);
      out.Put(comma);
      out.Integer(color.blue);
      out.Put(comma);
      out.Integer(color.fourth);
      out.Put(']');
      break;
    }
    // Times are signed: bits 0xFFFFFFFF are written as -1, not 4294967295.
    case minihost::ValueKind::kTime: out.Integer(static_cast<int32_t>(bits)); break;
    case minihost::ValueKind::kTypeValue: out.Integer(bits); break;
    // Text and valueless kinds put nothing out, which would leave a gap in the JSON, so callers
    // must handle them first.
    default: break;
  }
}

std::string PropertyValueJson(const minihost::Object& property, uint32_t bits, const char* text) {
  if (property.valueKind == minihost::ValueKind::kNone) return "null";
  return JsonText([&](JsonOut& out) {
    if (property.valueKind == minihost::ValueKind::kText) {
      out.TextOrNull(text);
    } else {
      PutPropertyValue(out, property, bits, true);
    }
  });
}

std::string PropertyKeysJson(const minihost::Object& property, std::span<const minihost::KeyRecord> keys) {
  if (keys.empty() || !minihost::IsKeyable(property.valueKind)) return "[]";
  return JsonText([&](JsonOut& out) {
    out.Put('[');
    bool first = true;
    for (const minihost::KeyRecord& key : keys) {
      if (!first) out.Put(", ");
      first = false;
      out.Put('[');
      out.Integer(key.ticks);
      out.Put(", ");
      PutPropertyValue(out, property, key.bits, true);
      out.Put(']');
    }
    out.Put(']');
  });
}

}  // namespace scenefile

/*
 * Joins the manifests of a call's shards into one and works out an exit status for the whole.
 * MergeManifestParts parses each part, checks its head against the first part's, and collects the
 * items in a map keyed by their index in the call. The map puts them in call order whatever order
 * the parts came in, and shows up an item held twice. Unless a partial merge is asked for, a gap
 * in the indexes is refused before any output is built.
 */
#include "plyhost/report/manifest_merge.h"

#include <simdjson.h>

#include <cstdint>
#include <map>
#include <optional>

#include "plyhost/cli/commands.h"
#include "plyhost/report/summary.h"

namespace plyhost {
namespace {

namespace dom = simdjson::dom;

// Limits how many missing indexes an error line spells out.
constexpr size_t kMissingShown = 20;

[[noreturn]] void Refuse(const std::string& line) { throw PlyhostError(kExitBadInput, line); }

[[noreturn]] void RefusePart(const ManifestPart& part, const std::string& what) {
  Refuse(part.label + ": " + what);
}

// A JSON value in the manifest writer's own spelling: ", " between members, ": " after a
// key, strings quoted as every plyhost document quotes them.
void PutValue(dom::element value, std::string& out) {
  // The case label has already settled the type, so the value_unsafe calls below cannot meet an
  // error. UINT64 comes up only for numbers too large for int64_t.
  switch (value.type()) {
    case dom::element_type::STRING:
      out += JsonQuoted(std::string_view(value.get_string().value_unsafe()));
      break;
    case dom::element_type::INT64:
      out += std::to_string(int64_t(value.get_int64().value_unsafe()));
      break;
    case dom::element_type::UINT64:
      out += std::to_string(uint64_t(value.get_uint64().value_unsafe()));
      break;
    case dom::element_type::BOOL:
      out += value.get_bool().value_unsafe() ? "true" : "false";
      break;
    case dom::element_type::NULL_VALUE:
      out += "null";
      break;
    case dom::element_type::ARRAY: {
      out += '[';
      bool first = true;
      dom::array members;
      if (value.get_array().get(members) != simdjson::SUCCESS) break;
      for (dom::element member : members) {
        if (!first) out += ", ";
        first = false;
        PutValue(member, out);
      }
      out += ']';
      break;
    }
    case dom::element_type::OBJECT: {
      out += '{';
      bool first = true;
      dom::object fields;
      if (value.get_object().get(fields) != simdjson::SUCCESS) break;
      for (dom::key_value_pair field : fields) {
        if (!first) out += ", ";
        first = false;
        out += JsonQuoted(field.key) + ": ";
        PutValue(field.value, out);
      }
      out += '}';
      break;
    }
    case dom::element_type::DOUBLE:
      out += simdjson::to_string(value);
      break;
  }
}

// An item as the unsharded manifest writes it: every field but the index, in its order.
std::string ItemWithoutIndex(dom::object item) {
  // The indent and separators match those ItemText writes, so a merged item looks like one from an
  // unsharded call. Fields this code does not know are carried over as well.
  std::string text = "    {";
  bool first = true;
  for (dom::key_value_pair field : item) {
    if (field.key == "index") continue;
    if (!first) text += ", ";
    first = false;
    text += JsonQuoted(field.key) + ": ";
    PutValue(field.value, text);
  }
  return text + "}";
}

// An item held until all parts are read. The text is ready for output, part is an index into the
// parts so that an error can name the source, and status and exit feed StatusOf. These last two
// stay empty and 0 when the item lacks them.
struct MergedItem {
  std::string text;
  size_t part = 0;
  std::string status;
  int64_t exit = 0;
};

// What has to be equal in all parts for them to belong to one call.
struct PartHead {
  std::string call;
  uint64_t callItems = 0;
};

uint64_t WholeNumber(const ManifestPart& part, dom::element value, const std::string& name) {
  uint64_t number = 0;
  // Negative numbers and doubles fail here as well as other types. The name is the path shown in
  // the error, such as items[3].index.
  if (value.get_uint64().get(number) != simdjson::SUCCESS) {
    RefusePart(part, name + ": expected a whole number");
  }
  return number;
}

PartHead ReadHead(const ManifestPart& part, dom::object root) {
  std::string_view format;
  if (root["format"].get_string().get(format) != simdjson::SUCCESS || format != "plyforge-manifest") {
    RefusePart(part, "format: expected \"plyforge-manifest\"");
  }
  dom::array shard;
  // Only a sharded call writes this field, so its absence tells a complete manifest from a part.
  if (root["shard"].get_array().get(shard) != simdjson::SUCCESS) {
    RefusePart(part, "not a part of a sharded call (no \"shard\"; written without --shard?)");
  }
  PartHead head;
  dom::element items;
  if (root["callItems"].get(items) != simdjson::SUCCESS) RefusePart(part, "callItems: missing");
  head.callItems = WholeNumber(part, items, "callItems");
  std::string_view call;
  if (root["call"].get_string().get(call) != simdjson::SUCCESS) {
    RefusePart(part, "call: expected the call's SHA-256");
  }
  // Copied because the head of the first part is compared with later ones, after the parser has
  // reused its memory.
  head.call = std::string(call);
  return head;
}

// For 23 indexes it lists the first 20 and ends with "and 3 more".
std::string IndexList(const std::vector<uint64_t>& indexes) {
  std::string text;
  for (size_t i = 0; i < indexes.size() && i < kMissingShown; ++i) {
    if (i != 0) text += ", ";
    text += std::to_string(indexes[i]);
  }
  if (indexes.size() > kMissingShown) {
    text += " \u2026 and " + std::to_string(indexes.size() - kMissingShown) + " more";
  }
  return text;
}

// The gravest outcome wins: a failure other than bad input returns at once, then come bad input,
// cancelled and done. One cancelled item and one failed with kExitBadInput give kExitBadInput. A
// failed item without a readable exit has 0 and so counts as kExitFailure.
int StatusOf(const std::map<uint64_t, MergedItem>& items) {
  bool badInput = false;
  bool cancelled = false;
  for (const auto& [index, item] : items) {
    if (item.status == "failed") {
      if (item.exit != kExitBadInput) return kExitFailure;
      badInput = true;
    } else if (item.status == "cancelled") {
      cancelled = true;
    }
  }
  return badInput ? kExitBadInput : cancelled ? kExitCancelled : kExitDone;
}

}  // namespace

MergedManifest MergeManifestParts(const std::vector<ManifestPart>& parts, bool partial) {
  std::optional<PartHead> call;
  size_t callPart = 0;
  std::map<uint64_t, MergedItem> items;
  // One parser serves all parts, and each parse overwrites the document before it. Whatever must
  // last beyond a part is therefore copied into strings inside the loop.
  dom::parser parser;
  for (size_t p = 0; p < parts.size(); ++p) {
    const ManifestPart& part = parts[p];
    dom::element root;
    if (const auto error = parser.parse(part.text).get(root)) {
      RefusePart(part, std::string("not JSON: ") + simdjson::error_message(error));
    }
    dom::object fields;
    if (root.get_object().get(fields) != simdjson::SUCCESS) RefusePart(part, "expected an object");
    const PartHead head = ReadHead(part, fields);
    // The first part sets the call the others must match, and callPart remembers it for the error
    // message.
    if (!call) {
      call = head;
      callPart = p;
    } else if (head.call != call->call || head.callItems != call->callItems) {
      Refuse("manifest parts " + parts[callPart].label + " and " + part.label +
             " come from different calls");
    }
    dom::array list;
    if (fields["items"].get_array().get(list) != simdjson::SUCCESS) {
      RefusePart(part, "items: expected an array");
    }
    size_t position = 0;
    for (dom::element element : list) {
      const std::string where = "items[" + std::to_string(position++) + "]";
      dom::object item;
      if (element.get_object().get(item) != simdjson::SUCCESS) {
        RefusePart(part, where + ": expected an object");
      }
      dom::element indexValue;
      if (item["index"].get(indexValue) != simdjson::SUCCESS) {
        RefusePart(part, where + ".index: missing");
      }
      const uint64_t index = WholeNumber(part, indexValue, where + ".index");
      // Indexes count from 0, so a call of 10 items allows 0 to 9. The completeness check after
      // the loop depends on this bound.
      if (index >= head.callItems) {
        RefusePart(part, where + ".index: " + std::to_string(index) + " is past the call's " +
                             std::to_string(head.callItems) + " items");
      }
      MergedItem merged{ItemWithoutIndex(item), p, {}, 0};
      std::string_view status;
      if (item["status"].get_string().get(status) == simdjson::SUCCESS) merged.status = status;
      int64_t exit = 0;
      if (item["exit"].get_int64().get(exit) == simdjson::SUCCESS) merged.exit = exit;
      // When the index is taken, emplace leaves the map as it is and slot points at the earlier
      // item, whose part gives the first label of the message.
      const auto [slot, added] = items.emplace(index, std::move(merged));
      if (!added) {
        Refuse("manifest parts " + parts[slot->second.part].label + " and " + part.label +
               " both hold item " + std::to_string(index));
      }
    }
  }
  // The indexes are distinct and below callItems, so an equal count means that none is missing.
  // With no parts at all call is empty, the check is skipped and the result is an empty manifest
  // with kExitDone.
  if (call && !partial && items.size() != call->callItems) {
    std::vector<uint64_t> missing;
    for (uint64_t i = 0; i < call->callItems; ++i) {
      if (!items.contains(i)) missing.push_back(i);
    }
    Refuse("the manifest parts lack " + std::to_string(missing.size()) + " of the call's " +
           std::to_string(call->callItems) + " items: " + IndexList(missing) +
           " (--partial merges what is there)");
  }
  MergedManifest merged;
  // The head leaves out shard, callItems and call, as ManifestText does for an unsharded call.
  merged.text = "{\"format\": \"plyforge-manifest\", \"version\": 1, \"items\": [";
  bool first = true;
  // A map runs in ascending key order, so the items come out by index; a partial merge simply
  // passes over the gaps.
  for (const auto& [index, item] : items) {
    merged.text += first ? "\n" : ",\n";
    first = false;
    merged.text += item.text;
  }
  merged.text += items.empty() ? "]}\n" : "\n]}\n";
  merged.status = StatusOf(items);
  return merged;
}

}  // namespace plyhost

/*
 * Carries item outcomes between processes as bytes and sums them up into an exit status and a
 * tally. EncodeOutcome writes the fields in a fixed order and TakeOutcomes reads them back by
 * position, so a change to one needs the same change in the other and in the field counts. Put and
 * Field are the shared base of both, and the changed properties are nested as netstrings inside
 * one field. Malformed bytes throw, while bytes that merely end early are kept for the next call.
 */
#include "plyhost/batch/item_outcome.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace plyhost {
namespace {

// Counts the fields EncodeOutcome puts, the closing "end" included.
constexpr size_t kFields = 13;
// Path, name and type, then value, keys and key count for each of the two states: 3 + 3 + 3.
constexpr size_t kRowFields = 9;

// The text abc becomes 3:abc, with the comma as part of the form; the length counts bytes, so the
// text may itself hold colons and commas.
void Put(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
  out += ',';
}

// The plus sign tells a present but empty text (+) from an absent one (an empty field). Optional
// takes it off again.
void PutOptional(std::string& out, const std::optional<std::string>& field) {
  Put(out, field ? "+" + *field : std::string());
}

// The next field at `at`, or none when the bytes end first.
std::optional<std::string_view> Field(std::string_view bytes, size_t& at) {
  // No colon yet may just mean that the length is still arriving, so this waits instead of
  // throwing.
  const size_t colon = bytes.find(':', at);
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<uint64_t> length = base::ParseDigits(bytes.substr(at, colon - at), 10);
  if (!length) throw std::runtime_error("a worker reported a malformed outcome");
  // The field needs its length plus one byte for the comma. 3:abc has three bytes after the colon
  // and is still incomplete; 3:abc, has four and can be read.
  if (bytes.size() - colon - 1 <= *length) return std::nullopt;
  // Shorter than the bytes, so it fits a size_t of any width.
  const size_t size = static_cast<size_t>(*length);
  if (bytes[colon + 1 + size] != ',') {
    throw std::runtime_error("a worker reported a malformed outcome");
  }
  // at moves only when a whole field was found, past the colon, the text and the comma.
  at = colon + 2 + size;
  return bytes.substr(colon + 1, size);
}

std::optional<std::string> Optional(std::string_view field) {
  if (field.empty()) return std::nullopt;
  return std::string(field.substr(1));
}

int64_t Number(std::string_view field) {
  const bool negative = !field.empty() && field[0] == '-';
  const std::optional<uint64_t> value = base::ParseDigits(field.substr(negative ? 1 : 0), 10);
  if (!value) throw std::runtime_error("a worker reported a malformed outcome");
  return negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value);
}

void PutState(std::string& out, const PropertyState& state) {
  Put(out, state.value);
  Put(out, state.keys);
  Put(out, std::to_string(state.keyCount));
}

std::string RowsField(const std::vector<ChangedProperty>& changes) {
  std::string out;
  for (const ChangedProperty& change : changes) {
    Put(out, change.path);
    Put(out, change.name);
    Put(out, change.type);
    PutState(out, change.before);
    PutState(out, change.after);
  }
  return out;
}

// The rows field holds whole rows only: a part row is a malformed outcome.
std::vector<ChangedProperty> Rows(std::string_view field) {
  std::vector<ChangedProperty> changes;
  size_t at = 0;
  while (at < field.size()) {
    std::vector<std::string> parts;
    // The field itself arrived whole, so running out of bytes inside a row is an error here, not a
    // reason to wait as in TakeOutcomes.
    while (parts.size() < kRowFields) {
      const std::optional<std::string_view> part = Field(field, at);
      if (!part) throw std::runtime_error("a worker reported a malformed outcome");
      parts.emplace_back(*part);
    }
    const auto state = [&parts](size_t first) {
      return PropertyState{parts[first], parts[first + 1],
                           static_cast<size_t>(Number(parts[first + 2]))};
    };
    changes.push_back(ChangedProperty{parts[0], parts[1], parts[2], state(3), state(6)});
  }
  return changes;
}

}  // namespace

std::string EncodeOutcome(const ItemOutcome& outcome) {
  std::string out;
  Put(out, std::to_string(static_cast<int>(outcome.status)));
  Put(out, std::to_string(outcome.exit));
  Put(out, outcome.line);
  PutOptional(out, outcome.pass);
  Put(out, outcome.output);
  PutOptional(out, outcome.chor);
  PutOptional(out, outcome.file);
  Put(out, std::to_string(outcome.stored));
  Put(out, std::to_string(outcome.bytes));
  Put(out, outcome.sha256);
  Put(out, RowsField(outcome.changes));
  Put(out, outcome.savedRecipe);
  Put(out, "end");
  return out;
}

std::vector<ItemOutcome> TakeOutcomes(std::string& bytes) {
  std::vector<ItemOutcome> outcomes;
  size_t used = 0;
  while (true) {
    // at runs ahead on trial while used marks the end of the last whole outcome, so a partial one
    // is read again from its start next time.
    size_t at = used;
    std::vector<std::string_view> fields;
    while (fields.size() < kFields) {
      const std::optional<std::string_view> field = Field(bytes, at);
      if (!field) break;
      fields.push_back(*field);
    }
    if (fields.size() < kFields) break;
    const int64_t status = Number(fields[0]);
    // The range is checked before the cast to ItemStatus, and the closing word shows that the
    // reader has not slipped out of step with the fields.
    if (status < 0 || status > static_cast<int>(ItemStatus::kFailed) || fields[kFields - 1] != "end") {
      throw std::runtime_error("a worker reported a malformed outcome");
    }
    ItemOutcome outcome;
    outcome.status = static_cast<ItemStatus>(status);
    outcome.exit = static_cast<int>(Number(fields[1]));
    outcome.line = fields[2];
    outcome.pass = Optional(fields[3]);
    outcome.output = fields[4];
    outcome.chor = Optional(fields[5]);
    outcome.file = Optional(fields[6]);
    outcome.stored = Number(fields[7]);
    outcome.bytes = static_cast<uint64_t>(Number(fields[8]));
    outcome.sha256 = fields[9];
    outcome.changes = Rows(fields[10]);
    outcome.savedRecipe = fields[11];
    outcomes.push_back(std::move(outcome));
    used = at;
  }
  // The fields are views into bytes, so the erase waits until each outcome has copied what it
  // needs.
  bytes.erase(0, used);
  return outcomes;
}

int WorseStatus(int a, int b) {
  // The list runs from worst to mildest, and the first status that either side holds wins. When
  // neither holds one of them, a is returned.
  for (const int status : {kExitFailure, kExitBadInput, kExitCancelled}) {
    if (a == status || b == status) return status;
  }
  return a;
}

int CallStatus(std::span<const ItemOutcome> outcomes) {
  const auto any = [outcomes](auto test) { return std::any_of(outcomes.begin(), outcomes.end(), test); };
  // With no outcomes at all nothing fails this test, so an empty call, such as a shard without
  // items, ends with success.
  if (!any([](const ItemOutcome& o) {
        return !CameThrough(o) && o.status != ItemStatus::kUpToDate;
      })) {
    return kExitDone;
  }
  // One failure of another kind outweighs any number of bad inputs, and cancelled items decide the
  // status only when nothing failed.
  if (any([](const ItemOutcome& o) {
        return o.status == ItemStatus::kFailed && o.exit != kExitBadInput;
      })) {
    return kExitFailure;
  }
  if (any([](const ItemOutcome& o) { return o.status == ItemStatus::kFailed; })) return kExitBadInput;
  return kExitCancelled;
}

bool CameThrough(const ItemOutcome& outcome) {
  return outcome.status == ItemStatus::kWritten || outcome.status == ItemStatus::kDryRun;
}

std::string TallyLine(std::span<const ItemOutcome> outcomes, bool dryRun, bool update) {
  const auto count = [outcomes](ItemStatus status) {
    return std::to_string(std::count_if(outcomes.begin(), outcomes.end(),
                                        [status](const ItemOutcome& o) { return o.status == status; }));
  };
  // With two items written and one failed this gives "2 written, 0 cancelled, 1 failed"; --update
  // adds its count after the first.
  const std::string through = dryRun ? count(ItemStatus::kDryRun) + " would be written, "
                                     : count(ItemStatus::kWritten) + " written, ";
  const std::string upToDate = update ? count(ItemStatus::kUpToDate) + " up to date, " : "";
  return through + upToDate + count(ItemStatus::kCancelled) + " cancelled, " +
         count(ItemStatus::kFailed) + " failed";
}

}  // namespace plyhost

/*
 * Turns whole numbers from the environment into calls that arm test faults in saving, loading and
 * starting workers.
 */
#include "plyhost/cli/fault_switches.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "minihost/host_faults.h"
#include "plyhost/save/sinks.h"
#include "plyhost/worker_start.h"

namespace plyhost {
namespace {

std::optional<uint64_t> NumberFromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  const std::string_view digits(text);
  uint64_t value = 0;
  // from_chars skips no spaces and takes no sign here, and `end` shows whether it used the whole
  // text: "12" gives 12, while "12x", " 12", "-1" and a number past 64 bits give nothing.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

void ApplyFaultSwitches() {
  // This is no template, so the code below is still compiled in each build and its callees must
  // exist there too.
  if constexpr (!kFaultSwitchesCompiledIn) return;
  if (const std::optional<uint64_t> byte = NumberFromEnvironment("PLYHOST_FAULT_WRITE_AT")) {
    FailWritesFromByte(*byte);
  }
  if (const std::optional<uint64_t> byte = NumberFromEnvironment("PLYHOST_FAULT_KILL_AT")) {
    EndProcessAtByte(*byte);
  }
  if (const std::optional<uint64_t> bytes = NumberFromEnvironment("PLYHOST_FAULT_LOAD_MEMORY")) {
    minihost::LimitLoadAllocations(static_cast<size_t>(*bytes));
  }
  if (const std::optional<uint64_t> start = NumberFromEnvironment("PLYHOST_FAULT_WORKER_START")) {
    FailWorkerStartsFrom(*start);
  }
}

}  // namespace plyhost

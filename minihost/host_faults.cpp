#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#include "minihost/host_state.h"

namespace minihost {
namespace {

struct HostSwitches {
  int allocFailCountdown = 0;
  std::array<bool, static_cast<size_t>(NullGetter::kCount)> nullGetters{};
  CWnd* mainWindow = nullptr;
  bool launchPrintOnly = false;
  bool launchLinesToError = false;
  // Empty means no limit; 0 refuses every charge above zero bytes.
  std::optional<size_t> loadAllocationsLeft;
};

HostSwitches& Switches() {
  static HostSwitches switches;
  return switches;
}

}  // namespace

// True exactly while some entry of nullGetters is true. The scene getters test it first and skip
// GetterReturnsNull when it is false, so a write to the array must update it too.
bool anyNullGetter = false;

void FailNthAllocString(int n) { Switches().allocFailCountdown = n > 0 ? n : 0; }

void SetNullGetter(NullGetter getter, bool returnsNull) {
  std::array<bool, static_cast<size_t>(NullGetter::kCount)>& nullGetters = Switches().nullGetters;
  nullGetters[static_cast<size_t>(getter)] = returnsNull;
  // Searches the whole array, since clearing one getter may leave another switched on.
  anyNullGetter = std::find(nullGetters.begin(), nullGetters.end(), true) != nullGetters.end();
}

void LimitLoadAllocations(std::optional<size_t> bytes) {
  if (kLoadLimitCompiledIn) Switches().loadAllocationsLeft = bytes;
}

void ChargeLoadAllocation(size_t bytes) {
  std::optional<size_t>& left = Switches().loadAllocationsLeft;
  if (!left) return;
  // Throws before subtracting, so a refused charge costs nothing: with 10 bytes left, 12 throws
  // and a later 10 still fits.
  if (bytes > *left) throw std::bad_alloc();
  *left -= bytes;
}

bool LoadAllocationsLimited() { return Switches().loadAllocationsLeft.has_value(); }

// The main window, launch settings, launch list and counters keep their values.
void ResetFaults() {
  Switches().allocFailCountdown = 0;
  Switches().loadAllocationsLeft.reset();
  Switches().nullGetters.fill(false);
  anyNullGetter = false;
}

std::vector<LaunchRecord>& LaunchList() {
  static std::vector<LaunchRecord> launches;
  return launches;
}

const std::vector<LaunchRecord>& Launches() { return LaunchList(); }
void ClearLaunches() { LaunchList().clear(); }

HostCounters hostCounters;

HostCounters& Counters() { return hostCounters; }

void SetMainApplicationWnd(CWnd* window) { Switches().mainWindow = window; }
void SetLaunchPrintOnly(bool printOnly) { Switches().launchPrintOnly = printOnly; }
void SetLaunchLinesToStandardError(bool toError) { Switches().launchLinesToError = toError; }

bool GetterReturnsNull(NullGetter getter) {
  return Switches().nullGetters[static_cast<size_t>(getter)];
}

bool AllocStringShouldFail() {
  int& countdown = Switches().allocFailCountdown;
  if (countdown == 0) return false;
  // Set to 3, it goes to 2, 1, then 0, failing only the third call; at 0 it stays off.
  return --countdown == 0;
}

CWnd* MainApplicationWnd() { return Switches().mainWindow; }
bool LaunchPrintOnly() { return Switches().launchPrintOnly; }
bool LaunchLinesToStandardError() { return Switches().launchLinesToError; }

}  // namespace minihost

#include <array>
#include <cstddef>

#include "minihost/host_state.h"

namespace minihost {
namespace {

struct HostSwitches {
  int allocFailCountdown = 0;
  std::array<bool, static_cast<size_t>(NullGetter::kCount)> nullGetters{};
  CWnd* mainWindow = nullptr;
  bool launchPrintOnly = false;
};

HostSwitches& Switches() {
  static HostSwitches switches;
  return switches;
}

}  // namespace

void FailNthAllocString(int n) { Switches().allocFailCountdown = n > 0 ? n : 0; }

void SetNullGetter(NullGetter getter, bool returnsNull) {
  Switches().nullGetters[static_cast<size_t>(getter)] = returnsNull;
}

void ResetFaults() {
  Switches().allocFailCountdown = 0;
  Switches().nullGetters.fill(false);
}

HostCounters& Counters() {
  static HostCounters counters;
  return counters;
}

void SetMainApplicationWnd(CWnd* window) { Switches().mainWindow = window; }
void SetLaunchPrintOnly(bool printOnly) { Switches().launchPrintOnly = printOnly; }

bool GetterReturnsNull(NullGetter getter) {
  return Switches().nullGetters[static_cast<size_t>(getter)];
}

bool AllocStringShouldFail() {
  int& countdown = Switches().allocFailCountdown;
  if (countdown == 0) return false;
  return --countdown == 0;
}

CWnd* MainApplicationWnd() { return Switches().mainWindow; }
bool LaunchPrintOnly() { return Switches().launchPrintOnly; }

}  // namespace minihost

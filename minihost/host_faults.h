// Switches, counters and records of the stand-in host, process-wide, for tests and plyhost.
// Fault switches make a chosen host call fail so that a plug-in's error paths run; the
// launch list keeps every mail and browser launch so a test can check where it went.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CWnd;

namespace minihost {

// The n-th next AllocString call returns null (1 = the next one); 0 switches it off.
void FailNthAllocString(int n);

// Getters that are meant never to return null; a switched-on one returns null.
enum class NullGetter {
  kAttr,             // HModel::GetAttr, HGroup::GetAttr
  kAttrMember,       // every one of the 17 HAttrProperty getters
  kLightSpecular,
  kLightCastShadows,
  kCameraBackGround,
  kClipKind,
  kClipPercent,
  kCount
};
void SetNullGetter(NullGetter getter, bool returnsNull);

// Loading scenes fails with std::bad_alloc once its large allocations (a file's bytes, the
// parser's buffers, the scene's storage chunks) would pass `bytes` in all, counted from
// this call on; nullopt switches it off. Stands in for running out of memory, which an
// address-space limit cannot show under the address sanitizer. Only in a build with the
// test fault switches (PLYFORGE_FAULT_SWITCHES); elsewhere it does nothing.
#ifdef PLYFORGE_FAULT_SWITCHES
inline constexpr bool kLoadLimitCompiledIn = true;
#else
inline constexpr bool kLoadLimitCompiledIn = false;
#endif
void LimitLoadAllocations(std::optional<size_t> bytes);

void ResetFaults();

struct HostCounters {
  int64_t stored = 0;  // StoreValue calls
  int64_t views = 0;   // UpdateAllViews calls
  int64_t trees = 0;   // RefreshAllTrees calls
  int64_t fullNames = 0;  // HTreeObject::GetFullName calls
};
HostCounters& Counters();

void SetMainApplicationWnd(CWnd* window);

// Launches are printed to standard output; with printOnly they are not started.
void SetLaunchPrintOnly(bool printOnly);
// Launch lines go to standard error instead (when standard output carries a document).
void SetLaunchLinesToStandardError(bool toError);

// One LaunchEMail / LaunchURL call, recorded whether or not a program was started.
enum class LaunchKind { kMail, kUrl };
struct LaunchRecord {
  LaunchKind kind = LaunchKind::kMail;
  std::string address;    // the text handed on (a null address is the empty text)
  CWnd* window = nullptr;  // the window the caller passed
  friend bool operator==(const LaunchRecord&, const LaunchRecord&) = default;
};
// Every launch since the process started or the last ClearLaunches, in call order.
const std::vector<LaunchRecord>& Launches();
void ClearLaunches();

}  // namespace minihost

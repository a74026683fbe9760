// Fault switches for tests of the whole program, read from the environment at start:
// PLYHOST_FAULT_WRITE_AT=N fails the scene's write at byte N (ENOSPC, save/sinks.h);
// PLYHOST_FAULT_KILL_AT=N ends the process at once there, as SIGKILL does, leaving the
// temporary file behind (save/sinks.h); PLYHOST_TRACE_SWEEPS prints each sweep of a folder
// for abandoned temporary files (temporary_file.h); PLYHOST_FAULT_RECIPE_MEMORY=N makes
// reading a recipe run out of memory past N bytes of heap, and PLYHOST_TRACE_RECIPE_MEMORY
// prints the reading's peak (recipe.h, heap_peak.h);
// PLYHOST_FAULT_LOAD_MEMORY=N makes loading a scene run out of memory once its large
// allocations pass N bytes (minihost::LimitLoadAllocations); PLYHOST_FAULT_WORKER_START=N
// fails the N-th start of a -j worker and every one after it (EMFILE, worker_start.h). A
// value that is not a whole number leaves the switch off. They exist only in a build
// configured with PLYFORGE_FAULT_SWITCHES=ON (the test trees); elsewhere the environment is
// not read.
#pragma once

namespace plyhost {

#ifdef PLYFORGE_FAULT_SWITCHES
inline constexpr bool kFaultSwitchesCompiledIn = true;
#else
inline constexpr bool kFaultSwitchesCompiledIn = false;
#endif

void ApplyFaultSwitches();

}  // namespace plyhost

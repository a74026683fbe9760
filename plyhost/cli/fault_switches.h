// Fault switches for tests of the whole program, read from the environment at start:
// PLYHOST_FAULT_WRITE_AT=N fails the scene's write at byte N (ENOSPC, fd_writer.h);
// PLYHOST_FAULT_LOAD_MEMORY=N makes loading a scene run out of memory once its large
// allocations pass N bytes (minihost::LimitLoadAllocations). A value that is not a whole
// number leaves the switch off.
#pragma once

namespace plyhost {

void ApplyFaultSwitches();

}  // namespace plyhost

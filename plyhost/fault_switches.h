// Fault switches for tests of the whole program, read from the environment at start:
// PLYHOST_FAULT_WRITE_AT=N fails the scene's write at byte N (ENOSPC, fd_writer.h);
// PLYHOST_FAULT_LOAD_MEMORY=N makes loading a scene run out of memory once its large
// allocations pass N bytes (minihost::LimitLoadAllocations); PLYHOST_FAULT_WORKER_START=N
// fails the N-th start of a -j worker and every one after it (EMFILE, worker_start.h). A
// value that is not a whole number leaves the switch off.
#pragma once

namespace plyhost {

void ApplyFaultSwitches();

}  // namespace plyhost

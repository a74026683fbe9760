// The worker start's fault switch (worker_start.h), as the system's files ask it: whether
// this start, counted from the call's first, is to fail.
#pragma once

namespace plyhost {

bool WorkerStartFails();

}  // namespace plyhost

#include "plyhost/worker_start.h"

#include "plyhost/worker_start_fault.h"

namespace plyhost {
namespace {

uint64_t failFrom = 0;  // 0: off
uint64_t starts = 0;

}  // namespace

void FailWorkerStartsFrom(uint64_t start) { failFrom = start; }

bool WorkerStartFails() {
  ++starts;
  return failFrom != 0 && starts >= failFrom;
}

}  // namespace plyhost

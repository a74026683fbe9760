// The pipes on which -j workers report to their parent: base's pipe calls (base/process.h),
// with plyhost's answer when the system cannot wait on them.
#pragma once

#include <cstdint>
#include <span>

#include "base/process.h"

namespace plyhost {

using base::PipeBytes;
using base::WriteToPipe;

// Waits until one of the pipes has bytes or has ended and reads from it. Throws
// PlyhostError (exit status 1) when the system cannot wait.
PipeBytes ReadFromAnyPipe(std::span<const intptr_t> pipes);

}  // namespace plyhost

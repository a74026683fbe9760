// Writing one output of `plyhost run`: a path is saved atomically (atomic_save.h); `-` is
// standard output, written straight to it with no temporary file, a failed write (a
// closed pipe, a full disk) being PlyhostError exit status 1, `cannot write -: REASON`.
#pragma once

#include <string>

#include "plyhost/atomic_save.h"

namespace plyhost {

SavedBytes SaveDocument(const std::string& output, bool replace, const DocumentWriter& write,
                        const DigestingBuffer::Progress& progress = {});

}  // namespace plyhost

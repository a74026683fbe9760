// How plyhost's own standard output and error end up: every line is flushed through
// FlushStandardOutput, which keeps the errno of the first failure, and plyhost ends with
// FinalStatus: a failed write of standard output or error turns exit status 0 or 3 into 1
// (standard output's failure is reported on standard error); 1 and 2 stay. The streams are
// made ready, and a failed write's errno told, by base/console.h.
#pragma once

#include "plyhost/save/sinks.h"

namespace plyhost {

// Flushes std::cout and stdout; false when this or an earlier write failed.
bool FlushStandardOutput();

int FinalStatus(int status);

// Standard output as a sink for a document written to it (`-o -`): the bytes as they are
// (base::WriteStandardOutput).
class StandardOutputSink final : public ByteSink {
 public:
  int Write(const char* data, size_t size, size_t& written) override;
};

}  // namespace plyhost

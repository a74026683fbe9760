// How plyhost's own standard output and error end up: every line is flushed through
// FlushStandardOutput, which keeps the errno of the first failure, and plyhost ends with
// FinalStatus: a failed write of standard output or error turns exit status 0 or 3 into 1
// (standard output's failure is reported on standard error); 1 and 2 stay.
#pragma once

#include "plyhost/save/sinks.h"

namespace plyhost {

// Before anything is written (standard_streams_posix.cpp, standard_streams_win32.cpp):
// Windows puts standard input, output and error in binary mode (a line ends in "\n", never
// "\r\n") and a console's output code page to UTF-8; POSIX opens each of descriptors 0-2
// that is closed on /dev/null, so that no file plyhost opens takes its place.
void PrepareStandardStreams();
// The errno value of the write to a standard stream that just failed: errno on POSIX; on
// Windows the system's error told as errno (a pipe nobody reads is EPIPE), as the C
// library leaves errno unset for some.
int StandardStreamError();

// Flushes std::cout and stdout; false when this or an earlier write failed.
bool FlushStandardOutput();

int FinalStatus(int status);

// Standard output as a sink for a document written to it (`-o -`): the bytes as they are.
class StandardOutputSink final : public ByteSink {
 public:
  int Write(const char* data, size_t size, size_t& written) override;
};

}  // namespace plyhost

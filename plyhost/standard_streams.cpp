/*
 * Flushes standard output through the C++ and C layers and folds the result into the exit status.
 * The first error stays in outputError, so a later flush that succeeds cannot hide lost output.
 */
#include "plyhost/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "base/console.h"
#include "plyhost/cli/commands.h"
#include "plyhost/batch/run.h"

namespace plyhost {
namespace {

int outputError = 0;

}  // namespace

bool FlushStandardOutput() {
  if (outputError != 0) return false;
  // Cleared so that an errno left by an earlier call is not taken for this flush's.
  errno = 0;
  std::cout.flush();  // through to stdout, which it shares
  std::fflush(stdout);
  if (std::ferror(stdout) != 0 || !std::cout) outputError = base::StandardStreamError();
  return outputError == 0;
}

int FinalStatus(int status) {
  // Both streams are flushed before any return, even when the status stays as it is.
  const bool outputWritten = FlushStandardOutput();
  std::cerr.flush();
  const bool errorWritten = std::fflush(stderr) == 0 && std::ferror(stderr) == 0 && std::cerr;
  if (status != kExitDone && status != kExitCancelled) return status;
  if (!outputWritten) {
    std::fprintf(stderr, "plyhost: cannot write standard output: %s\n", std::strerror(outputError));
    return kExitFailure;
  }
  return errorWritten ? status : kExitFailure;
}

int StandardOutputSink::Write(const char* data, size_t size, size_t& written) {
  return base::WriteStandardOutput(data, size, written);
}

}  // namespace plyhost

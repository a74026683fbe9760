/*
 * Sets up the Windows standard streams and writes to standard output through WriteFile, with
 * failures translated to errno values.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "plyhost/standard_streams.h"

namespace plyhost {

void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The program writes UTF-8; a console shows it as such only in this code page.
  SetConsoleOutputCP(CP_UTF8);
}

int StandardStreamError() {
  switch (GetLastError()) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return errno != 0 ? errno : EIO;
  }
}

int StandardOutputSink::Write(const char* data, size_t size, size_t& written) {
  written = 0;
  DWORD done = 0;
  // WriteFile takes a 32-bit length, so one call is capped at 1 GiB; of 3 GiB, written reports at
  // most the first, and the caller must go on with the rest.
  const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), data, chunk, &done, nullptr) == 0) {
    return StandardStreamError();
  }
  written = done;
  return 0;
}

}  // namespace plyhost

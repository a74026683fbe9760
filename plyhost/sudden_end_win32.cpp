/*
 * Terminates its own process; _Exit keeps the noreturn promise if that call returns.
 */
#include <windows.h>

#include <cstdlib>

#include "plyhost/sudden_end.h"

namespace plyhost {

void EndAtOnce() {
  TerminateProcess(GetCurrentProcess(), 137);
  std::_Exit(137);
}

}  // namespace plyhost

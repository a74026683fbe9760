// Ends the process at once, as SIGKILL does (POSIX: SIGKILL itself; Windows:
// TerminateProcess): no handler, no destructor, no cleanup runs. For the test fault switch
// that leaves a save's temporary file behind (fault_switches.h).
#pragma once

namespace plyhost {

[[noreturn]] void EndAtOnce();

}  // namespace plyhost

/*
 * Offers no terminal: opening gives a default Terminal, reading an empty string.
 */
#include "plyhost_fixture.h"

namespace plyhost_test {

Terminal OpenTerminal(unsigned short) { return {}; }

std::string ReadToEnd(Terminal&) { return {}; }

}  // namespace plyhost_test

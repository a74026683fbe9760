// Windows only: the system's message for a GetLastError code as UTF-8, without the
// trailing line break FormatMessageW adds ("Access denied." rather than "Access denied.\r\n");
// "error N" when the system has no text for it.
#pragma once

#include <string>

namespace plyhost {

std::string SystemErrorText(unsigned long code);

}  // namespace plyhost

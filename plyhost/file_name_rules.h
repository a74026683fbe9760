// How the file system compares and reserves file names, as the output rules need it
// (file_name_rules_posix.cpp, file_name_rules_win32.cpp). POSIX: a name is its bytes, and
// no name is reserved. Windows: names are compared ignoring case (upper-cased as the file
// system does) and a trailing run of dots and spaces, which Windows drops; CON, PRN, AUX,
// NUL, COM0-COM9, LPT0-LPT9 (also with the digits ¹ ² ³), CONIN$ and CONOUT$ name devices
// in any case, with any extension and with trailing dots or spaces.
#pragma once

#include <string>
#include <string_view>

namespace plyhost {

// Equal for two file names (no folder part, UTF-8) exactly when they name one entry of a
// folder.
std::string FileNameKey(std::string_view name);

// Whether the file name (no folder part, UTF-8) names a device rather than a file.
bool IsDeviceName(std::string_view name);

}  // namespace plyhost

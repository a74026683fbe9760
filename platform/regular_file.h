// Reading a whole file that must be a regular one. The file is opened without blocking and
// its type checked on the open descriptor before a byte is read, so a FIFO nobody writes
// to, a device, a socket or a folder in its place is refused at once instead of hanging
// or being read as something else.
#pragma once

#include <optional>
#include <string>

#include "platform/api.h"

// The content of the regular file at path; none when it cannot be opened or read or is not
// a regular file. Then reason (when given) receives why: the system's message, or
// "not a regular file".
PLYUI_API std::optional<std::string> ReadRegularFile(const std::string& path,
                                                     std::string* reason = nullptr);

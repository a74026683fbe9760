#include <cerrno>

#include "plyhost/standard_streams.h"

namespace plyhost {

void PrepareStandardStreams() {}

int StandardStreamError() { return errno != 0 ? errno : EIO; }

}  // namespace plyhost

#include "plyhost/standard_streams.h"

namespace plyhost {

void PrepareStandardStreams() {}

}  // namespace plyhost

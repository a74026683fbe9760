/*
 * Gives each name back unchanged as its key and reports none as a device.
 */
#include "plyhost/file_name_rules.h"

namespace plyhost {

std::string FileNameKey(std::string_view name) { return std::string(name); }

bool IsDeviceName(std::string_view) { return false; }

}  // namespace plyhost

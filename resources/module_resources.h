// The module's own resources: the text of resources/plyforge.json, embedded in the
// module when it is built. Parse it with ResourceSet::Parse (ui/resource_set.h).
#pragma once

#include <string_view>

std::string_view ModuleResourceText();

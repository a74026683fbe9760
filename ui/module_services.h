// Module services: the file a module was loaded from, and resource modules.
// A resource module (a language module) is a resource file in the resource JSON format;
// once loaded it stays loaded until the process ends, so its set may sit in any chain.
#pragma once

#include <string>

#include "ui/api.h"
#include "ui/resource_set.h"
#include "ui/win_types.h"

// Full path of the shared object (or program) holding the address `instance`;
// empty when the address belongs to no loaded file.
PLYUI_API std::string ModuleFileName(HINSTANCE instance);

// Loads the resource module at path. Null when the file cannot be read or is not a valid
// resource file; then error (when given) receives why ("PATH: message" or the read error).
PLYUI_API const ResourceSet* LoadResourceModule(const std::string& path,
                                                std::string* error = nullptr);

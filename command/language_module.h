// The optional language module: a resource file beside the module file, named like it
// with the file name's extension replaced by ".lng" (".lng" appended when the file name
// has none). It is read as data only; when it is a valid resource file its set goes in
// front of the module's own resources, so whatever it lacks still comes from the module.
// A missing, unreadable or invalid file is silent: the module keeps its own resources.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "ui/module_state.h"
#include "ui/resource_set.h"
#include "ui/win_types.h"

namespace plyforge {

// The longest path taken, counting a terminating zero: the size of the host's path
// buffers. A longer module or language module path means no language module.
inline constexpr size_t kModulePathBufferSize = 512;
inline constexpr std::string_view kLanguageModuleExtension = ".lng";

// The language module's path for the module file at modulePath; none for an empty path
// or when the module path or the language module's path is kModulePathBufferSize bytes
// or longer.
std::optional<std::string> LanguageModulePath(std::string_view modulePath);

// Loaded language modules; a chain may refer to one for as long as its store lives.
using LanguageModuleStore = std::deque<ResourceSet>;

// Reads the language module of the module file at modulePath into store and puts it in
// front of chain. Returns 1 when it was loaded, else 0 (chain and store unchanged).
int LoadLanguageModuleInto(std::string_view modulePath, ResourceChain& chain,
                           LanguageModuleStore& store);

// Start-up: the same for the module holding instance, into the current module state's
// chain. The set is kept in the module's own static store, so it goes when the module is
// unloaded, after the module state that refers to it.
int LoadLanguageModule(HINSTANCE instance);

}  // namespace plyforge

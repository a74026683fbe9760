// The optional language module: a resource file beside the module file, named like it
// with the file name's extension replaced by ".lng" (".lng" appended when the file name
// has none). It is read as data only; when it is a valid resource file its set goes in
// front of the module's own resources, so whatever it lacks still comes from the module.
// A missing, unreadable or invalid file is silent: the module keeps its own resources.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/module_state.h"
#include "platform/win_types.h"

namespace plyforge {

// The module path is held in a buffer of this size, its terminating zero included.
inline constexpr size_t MODULE_PATH_BUFFER_SIZE = 512;
inline constexpr std::string_view LANGUAGE_MODULE_EXTENSION = ".lng";

// The language module's path for the module file at modulePath; none for an empty path
// or when the module path or the language module's path does not fit the buffer.
std::optional<std::string> LanguageModulePath(std::string_view modulePath);

// Loads the language module of the module file at modulePath into the front of chain.
// Returns 1 when it was loaded, else 0 (chain unchanged).
int LoadLanguageModuleFor(std::string_view modulePath, ResourceChain& chain);

// The same for the module holding instance, into the current module state's chain
// (module start-up runs it with the module's state current).
int LoadLanguageModule(HINSTANCE instance);

}  // namespace plyforge

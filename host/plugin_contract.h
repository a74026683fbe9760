// The plug-in contract: the three entry points a host finds in a module by their
// undecorated names, their names and their function types. The module defines them
// (plyforge/exports.h); a host (plyhost, the tests that load the built module) looks them
// up by these names and calls them through these types. No exception leaves them: anything
// thrown inside ends the call with result 0.
// HxtLoadCommandEntry: entry 0 writes 0 to *out and returns 1; other entries return 0.
// HxtOnAddCommandMenu: refills *menuText with string 1 (its old buffer freed first),
//   writes 3 and 0 to *fourth and *fifth whatever the entry; returns 1 for entry 0 only.
// HxtOnCommand: entry 0 runs the command on chor (1 prepared, 0 cancelled); others 0.
#pragma once

#include "host/scene.h"
#include "host/string.h"

inline constexpr const char* kLoadCommandEntryName = "HxtLoadCommandEntry";
inline constexpr const char* kOnAddCommandMenuName = "HxtOnAddCommandMenu";
inline constexpr const char* kOnCommandName = "HxtOnCommand";

using HxtLoadCommandEntryFunction = int (*)(int entry, int* out);
using HxtOnAddCommandMenuFunction = int (*)(void* unused, int entry, String* menuText, int* fourth,
                                            int* fifth);
using HxtOnCommandFunction = int (*)(HChor* chor, int entry);

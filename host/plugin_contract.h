// The plug-in contract: the three entry points a host finds in a module by their
// undecorated names, their names and their function types. The module defines them
// (plyforge/exports.h); a host (plyhost, the tests that load the built module) looks them
// up by these names and calls them through these types. No exception leaves them: anything
// thrown inside ends the call with result 0.
// HxtLoadCommandEntry: entry 0 writes 0 to *out and returns 1; other entries return 0.
// HxtOnAddCommandMenu: refills *menuText with string 1 (its old buffer freed first),
//   writes 3 and 0 to *fourth and *fifth whatever the entry; returns 1 for entry 0 only.
// HxtOnCommand: entry 0 runs the command on chor (1 prepared, 0 cancelled); others 0.
// Calling convention: __cdecl, as the host calls them (the caller pops the arguments). In
// the 32-bit Windows DLL this is what tells them apart from __stdcall; the DLL's export
// table still names them undecorated (no leading underscore, no @bytes). The 64-bit DLL
// and the ELF build have one convention only, and __cdecl means nothing there.
#pragma once

#include "host/scene.h"
#include "host/string.h"

#if defined(_WIN32)
#define PLYFORGE_CALL __cdecl
#else
#define PLYFORGE_CALL
#endif

inline constexpr const char* kLoadCommandEntryName = "HxtLoadCommandEntry";
inline constexpr const char* kOnAddCommandMenuName = "HxtOnAddCommandMenu";
inline constexpr const char* kOnCommandName = "HxtOnCommand";

using HxtLoadCommandEntryFunction = int(PLYFORGE_CALL*)(int entry, int* out);
using HxtOnAddCommandMenuFunction = int(PLYFORGE_CALL*)(void* unused, int entry, String* menuText,
                                                        int* fourth, int* fifth);
using HxtOnCommandFunction = int(PLYFORGE_CALL*)(HChor* chor, int entry);

// The three entry points the host finds by their undecorated names. No exception leaves
// them: anything thrown inside ends the call with result 0.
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
#define PLYFORGE_EXPORT extern "C" __declspec(dllexport)
#define PLYFORGE_CALL __cdecl
#else
#define PLYFORGE_EXPORT extern "C" __attribute__((visibility("default")))
#define PLYFORGE_CALL
#endif

PLYFORGE_EXPORT int PLYFORGE_CALL HxtLoadCommandEntry(int entry, int* out);
PLYFORGE_EXPORT int PLYFORGE_CALL HxtOnAddCommandMenu(void* unused, int entry, String* menuText,
                                                      int* fourth, int* fifth);
PLYFORGE_EXPORT int PLYFORGE_CALL HxtOnCommand(HChor* chor, int entry);

// The exports' function types, for a host that looks them up by name.
using HxtLoadCommandEntryFunction = int(PLYFORGE_CALL*)(int, int*);
using HxtOnAddCommandMenuFunction = int(PLYFORGE_CALL*)(void*, int, String*, int*, int*);
using HxtOnCommandFunction = int(PLYFORGE_CALL*)(HChor*, int);

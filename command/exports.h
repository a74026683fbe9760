// The three entry points the host finds by their undecorated names. No exception leaves
// them: anything thrown inside ends the call with result 0.
// HxtLoadCommandEntry: entry 0 writes 0 to *out and returns 1; other entries return 0.
// HxtOnAddCommandMenu: refills *menuText with string 1 (its old buffer freed first),
//   writes 3 and 0 to *fourth and *fifth whatever the entry; returns 1 for entry 0 only.
// HxtOnCommand: entry 0 runs the command on chor (1 prepared, 0 cancelled); others 0.
#pragma once

#include "host/scene.h"
#include "host/string.h"

#if defined(_WIN32)
#define PLYFORGE_EXPORT extern "C" __declspec(dllexport)
#else
#define PLYFORGE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PLYFORGE_EXPORT int HxtLoadCommandEntry(int entry, int* out);
PLYFORGE_EXPORT int HxtOnAddCommandMenu(void* unused, int entry, String* menuText, int* fourth,
                                        int* fifth);
PLYFORGE_EXPORT int HxtOnCommand(HChor* chor, int entry);

// The exports' function types, for a host that looks them up by name.
using HxtLoadCommandEntryFunction = int (*)(int, int*);
using HxtOnAddCommandMenuFunction = int (*)(void*, int, String*, int*, int*);
using HxtOnCommandFunction = int (*)(HChor*, int);

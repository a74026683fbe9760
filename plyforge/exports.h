// The module's definitions of the three entry points of the plug-in contract
// (host/plugin_contract.h), exported by their undecorated names and the only symbols the
// module exports (exports.map keeps every other one local).
#pragma once

#include "host/plugin_contract.h"

#if defined(_WIN32)
#define PLYFORGE_EXPORT extern "C" __declspec(dllexport)
#else
#define PLYFORGE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PLYFORGE_EXPORT int PLYFORGE_CALL HxtLoadCommandEntry(int entry, int* out);
PLYFORGE_EXPORT int PLYFORGE_CALL HxtOnAddCommandMenu(void* unused, int entry, String* menuText,
                                                      int* fourth, int* fifth);
PLYFORGE_EXPORT int PLYFORGE_CALL HxtOnCommand(HChor* chor, int entry);

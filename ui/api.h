// Marks what libplyui exports. The plug-in module is built with hidden visibility, so
// every class and function it uses from the dialog layer carries PLYUI_API: one copy of
// each vtable, type_info and process-wide state lives in libplyui, shared by host and module.
// On Windows the DLL exports them (ui_EXPORTS is set while it is built) and every
// other binary imports them.
#pragma once

#if defined(_WIN32) && defined(ui_EXPORTS)
#define PLYUI_API __declspec(dllexport)
#elif defined(_WIN32)
#define PLYUI_API __declspec(dllimport)
#else
#define PLYUI_API __attribute__((visibility("default")))
#endif

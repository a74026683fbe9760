// Marks what libplyui exports. The plug-in module is built with hidden visibility, so
// every class and function it uses from the dialog layer carries PLYUI_API: one copy of
// each vtable, type_info and process-wide state lives in libplyui, shared by host and module.
#pragma once

#define PLYUI_API __attribute__((visibility("default")))

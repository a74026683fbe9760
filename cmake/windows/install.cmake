# What `cmake --install` puts where in the Windows build: one folder, as Windows programs
# are installed, with the plug-in in plugins/ below it as the application keeps its
# plug-ins. plyhost.exe (and plyhostw.exe, the same without a console), the stand-in
# host's and the dialog layer's DLLs and the runtime DLLs sit together, so plyforge.hxt, one file in plugins/, loads with plain LoadLibraryW:
# what it imports is found in the program's folder. plyhost.exe looks for the module in
# plugins/ first, then beside itself; a language module (plyforge.lng) goes beside the
# module. The examples go into examples/. No man page or completion (they are built by
# running plyhost).
set(plyforge_windows_binaries plyhost plyhostw minihost ui ui_win32)
install(TARGETS ${plyforge_windows_binaries} RUNTIME DESTINATION . LIBRARY DESTINATION .)
install(TARGETS plyforge LIBRARY DESTINATION plugins RUNTIME DESTINATION plugins)
install(FILES ${PLYFORGE_RUNTIME_DLLS} DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION examples
        FILES_MATCHING PATTERN "*.json" PATTERN "*.script" PATTERN "*.lng"
        REGEX "_(DiffuseShading|Specularity|Shadow|Dof|UserShading)\\.json$" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)

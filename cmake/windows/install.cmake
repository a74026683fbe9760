# What `cmake --install` puts where in the Windows build: one folder, as Windows programs
# are installed. plyhost.exe (and plyhostw.exe, the same without a console) finds the
# module and the DLLs beside itself; the examples go into examples/ below it. No man page or completion (they are built by running plyhost).
set(plyforge_windows_binaries plyhost plyhostw plyhostlib plyui plyui_win32 plyforge)
install(TARGETS ${plyforge_windows_binaries} RUNTIME DESTINATION . LIBRARY DESTINATION .)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  install(FILES ${CMAKE_BINARY_DIR}/bin/${dll} DESTINATION .)
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION examples
        FILES_MATCHING PATTERN "*.json" PATTERN "*.script" PATTERN "*.lng"
        REGEX "_(DiffuseShading|Specularity|Shadow|Dof|UserShading)\\.json$" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)

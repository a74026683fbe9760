# What `cmake --install` puts where, and the components the Debian packages are made of:
# `headless` (plyhost, the module, the host and dialog libraries, examples, docs) and `qt`
# (the Qt dialog backend and the host window with its desktop entry and icon). The libraries live in a private folder, lib/plyforge; every
# installed binary finds them through a relative RPATH, so the tree can be moved.
include(GNUInstallDirs)

set(PLYFORGE_INSTALL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/plyforge)
set(PLYFORGE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/plyforge)
file(RELATIVE_PATH plyforge_bin_to_library_dir
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/plyforge)

# The build tree's plyhost has its libraries beside it (the second entry).
set_target_properties(plyhost PROPERTIES INSTALL_RPATH "$ORIGIN/${plyforge_bin_to_library_dir};$ORIGIN")
target_compile_definitions(plyhost PRIVATE
  PLYFORGE_RELATIVE_LIBRARY_DIR="${plyforge_bin_to_library_dir}"
  PLYFORGE_INSTALL_LIBRARY_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/plyforge")

set(plyforge_headless_libraries plyhostlib plyui plyforge)
set_target_properties(${plyforge_headless_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS plyhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT headless)
install(TARGETS ${plyforge_headless_libraries}
        LIBRARY DESTINATION ${PLYFORGE_INSTALL_LIBRARY_DIR} COMPONENT headless)
if(TARGET plyui_qt)
  set_target_properties(plyui_qt PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS plyui_qt LIBRARY DESTINATION ${PLYFORGE_INSTALL_LIBRARY_DIR} COMPONENT qt)
endif()
# The host window (`plyhost gui`): its Qt view beside the backend, and the desktop's menu
# entry and icon (freedesktop: applications/, icons/hicolor/).
if(TARGET plyhost_window_qt)
  set_target_properties(plyhost_window_qt PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS plyhost_window_qt LIBRARY DESTINATION ${PLYFORGE_INSTALL_LIBRARY_DIR} COMPONENT qt)
  install(FILES ${CMAKE_SOURCE_DIR}/plyhost/window_qt/plyforge-host.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT qt)
  install(FILES ${CMAKE_SOURCE_DIR}/plyhost/window_qt/plyforge-host.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT qt)
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${PLYFORGE_INSTALL_DATA_DIR}/examples
        COMPONENT headless
        FILES_MATCHING PATTERN "*.json" PATTERN "*.script" PATTERN "*.lng"
        REGEX "_(DiffuseShading|Specularity|Shadow|Dof|UserShading)\\.json$" EXCLUDE)
install(FILES ${PLYHOST_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT headless)
install(FILES ${PLYHOST_BASH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT headless)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT headless)
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)

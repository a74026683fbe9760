# What `cmake --install` puts where, and the components the Debian packages are made of:
# `headless` (plyhost, the module, the host and dialog libraries, examples, docs) and `qt`
# (the Qt dialog backend and the host window with its desktop entry and icon). The libraries live in a private folder, lib/plyforge; every
# installed binary finds them through a relative RPATH, so the tree can be moved.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/gzip_file.cmake)

set(PLYFORGE_INSTALL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/plyforge)
set(PLYFORGE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/plyforge)
file(RELATIVE_PATH plyforge_bin_to_library_dir
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/plyforge)

# The build tree's plyhost has its libraries beside it (the second entry).
set_target_properties(plyhost PROPERTIES INSTALL_RPATH "$ORIGIN/${plyforge_bin_to_library_dir};$ORIGIN")
target_compile_definitions(plyhost_cli PRIVATE
  PLYFORGE_RELATIVE_LIBRARY_DIR="${plyforge_bin_to_library_dir}"
  PLYFORGE_INSTALL_LIBRARY_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/plyforge")

set(plyforge_headless_libraries minihost ui plyforge)
set_target_properties(${plyforge_headless_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS plyhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT headless)
install(TARGETS ${plyforge_headless_libraries}
        LIBRARY DESTINATION ${PLYFORGE_INSTALL_LIBRARY_DIR} COMPONENT headless)
if(TARGET ui_qt)
  set_target_properties(ui_qt PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ui_qt LIBRARY DESTINATION ${PLYFORGE_INSTALL_LIBRARY_DIR} COMPONENT qt)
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
        PATTERN "*.sbatch" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
        REGEX "_(DiffuseShading|Specularity|Shadow|Dof|UserShading)\\.json$" EXCLUDE)
foreach(page ${PLYHOST_MAN_PAGES})
  get_filename_component(section_folder ${page} DIRECTORY)
  get_filename_component(section_folder ${section_folder} NAME)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section_folder} COMPONENT headless)
endforeach()
install(FILES ${PLYHOST_BASH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT headless)
# The guides (docs/, read beside README.md, whose links point into it), the copyright and
# the changelog in each package's own doc folder, as Debian's policy asks.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT headless)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        COMPONENT headless FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
set(plyforge_changelog ${CMAKE_BINARY_DIR}/share/doc/plyforge/changelog.gz)
plyforge_gzip_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog ${plyforge_changelog})
add_custom_target(plyforge_changelog ALL DEPENDS ${plyforge_changelog})
foreach(component headless qt)
  set(package plyforge)
  if(component STREQUAL "qt")
    if(NOT TARGET ui_qt)
      continue()
    endif()
    set(package plyforge-qt)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${plyforge_changelog}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/debian/${package}.lintian-overrides)
    install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/${package}.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
            COMPONENT ${component})
  endif()
endforeach()

# Everything the install rules take from the build: `cmake --build DIR --target
# plyforge_installed` builds these and nothing else (no tests, no benchmarks), for
# scripts/package and scripts/demo.
add_custom_target(plyforge_installed)
add_dependencies(plyforge_installed plyhost ${plyforge_headless_libraries} plyhost_docs
                 plyforge_changelog)
if(TARGET ui_qt)
  add_dependencies(plyforge_installed ui_qt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)

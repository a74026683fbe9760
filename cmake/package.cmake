# The Debian packages, one per install component (each description's first line is its summary): plyforge (headless: plyhost, the module,
# the host and dialog libraries; no Qt) and plyforge-qt (the Qt dialog backend and host window, which need
# plyforge of the same version). Dependencies on system libraries come from dpkg-shlibdeps;
# the version is the project's. scripts/package configures and runs this; it also takes
# out the ldconfig maintainer scripts CPack adds for any library below lib/, which the
# private folder lib/plyforge does not need (the binaries find it by RPATH).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plyforge)
set(CPACK_PACKAGE_VENDOR "Plyforge developers")
set(CPACK_PACKAGE_CONTACT "Plyforge developers <${PLYFORGE_SUPPORT_MAIL_ADDRESS}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PLYFORGE_UPDATE_PAGE_URL}")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL headless)
if(TARGET ui_qt)
  list(APPEND CPACK_COMPONENTS_ALL qt)
endif()
set(CPACK_COMPONENT_HEADLESS_DISPLAY_NAME "Plyforge")
# Debian's limits: a summary under 80 characters, extended lines of at most 80.
set(CPACK_DEBIAN_HEADLESS_DESCRIPTION [=[prepares animation scenes for single-pass rendering
The Plyforge module and plyhost, the stand-in host that runs it on scene
documents: plyhost prepares one render pass of a scene, its dialogs answered by
options or a dialog script. It needs no display and no Qt.]=])
set(CPACK_COMPONENT_QT_DISPLAY_NAME "Plyforge Qt dialogs")
set(CPACK_DEBIAN_QT_DESCRIPTION [=[Qt dialogs and host window for plyhost
The Qt dialog backend of plyhost (--ui qt): the Plyforge module's dialogs shown
as real windows, for a person to choose the pass and its settings. Also the
host window (plyhost gui, in the desktop's menu as Plyforge host): open a
scene, run Plyforge from the Plug-ins menu, see what changed, undo, save.]=])
set(CPACK_COMPONENT_QT_DEPENDS headless)

set(CPACK_DEBIAN_HEADLESS_PACKAGE_NAME plyforge)
set(CPACK_DEBIAN_QT_PACKAGE_NAME plyforge-qt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The backend needs libplyui.so, which the plyforge package brings; dpkg-shlibdeps finds it here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)

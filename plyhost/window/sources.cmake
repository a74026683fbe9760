# The host window's model, compiled into plyhost (and into the window tests, which drive
# the model and the Qt view together). The Windows build's view (plyhost/window_win32/)
# is part of the program.
set(plyhost_window_sources
  ${CMAKE_CURRENT_LIST_DIR}/document_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recent_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_outline.cpp)
if(WIN32)
  list(APPEND plyhost_window_sources
    ${CMAKE_CURRENT_LIST_DIR}/window_library_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../window_win32/command_runner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../window_win32/host_window.cpp)
else()
  list(APPEND plyhost_window_sources ${CMAKE_CURRENT_LIST_DIR}/window_library_posix.cpp)
endif()

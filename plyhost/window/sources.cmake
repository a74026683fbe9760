# The host window's model, compiled into plyhost (and into the window tests, which drive
# the model and the Qt view together).
set(plyhost_window_sources
  ${CMAKE_CURRENT_LIST_DIR}/document_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recent_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_outline.cpp)
if(WIN32)
  list(APPEND plyhost_window_sources ${CMAKE_CURRENT_LIST_DIR}/window_library_win32.cpp)
else()
  list(APPEND plyhost_window_sources ${CMAKE_CURRENT_LIST_DIR}/window_library_posix.cpp)
endif()

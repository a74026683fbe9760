# The mingw runtime DLLs every Windows binary of the build needs, copied beside them into
# bin/ so that the programs and tests start from there without a PATH of their own.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    # The compiler knows its own libraries; the thread library sits in the mingw root.
    find_file(found_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    set(found "${found_${dll}}")
  endif()
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "${dll}: not found beside the mingw compiler")
  endif()
  file(COPY "${found}" DESTINATION "${CMAKE_BINARY_DIR}/bin")
endforeach()

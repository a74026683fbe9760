# The mingw runtime DLLs every Windows binary of the build needs, copied beside them into
# bin/ so that the programs and tests start from there without a PATH of their own. Their
# names are the compiler's: each runtime library's import library (found with
# -print-file-name) names its DLL (dlltool --identify), so the 32-bit compiler's
# libgcc_s_dw2-1.dll and the 64-bit one's libgcc_s_seh-1.dll come out alike.
# Sets PLYFORGE_RUNTIME_DLLS: their paths in bin/.
string(REGEX REPLACE "g\\+\\+(-posix)?$" "dlltool" _plyforge_dlltool "${CMAKE_CXX_COMPILER}")
if(NOT EXISTS "${_plyforge_dlltool}")
  find_program(_plyforge_dlltool_found NAMES ${PLYFORGE_MINGW_TRIPLE}-dlltool dlltool REQUIRED)
  set(_plyforge_dlltool "${_plyforge_dlltool_found}")
endif()
set(PLYFORGE_RUNTIME_DLLS)
foreach(implib libstdc++.dll.a libgcc_s.a libwinpthread.dll.a)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${implib}
                  OUTPUT_VARIABLE implib_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${implib_path}" OR NOT EXISTS "${implib_path}")
    message(FATAL_ERROR "${implib}: the compiler ${CMAKE_CXX_COMPILER} does not know it")
  endif()
  execute_process(COMMAND ${_plyforge_dlltool} --identify ${implib_path}
                  OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT dll MATCHES "^[^ \n]+\\.dll$")
    message(FATAL_ERROR "${implib_path}: dlltool --identify names no single DLL (${dll})")
  endif()
  # The compiler knows its own DLLs; the thread library's sits beside its import library.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    get_filename_component(implib_dir "${implib_path}" DIRECTORY)
    unset(found_${dll} CACHE)
    find_file(found_${dll} ${dll} PATHS "${implib_dir}" "${implib_dir}/../bin"
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    set(found "${found_${dll}}")
  endif()
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "${dll}: not found beside the mingw compiler or ${implib_path}")
  endif()
  file(COPY "${found}" DESTINATION "${CMAKE_BINARY_DIR}/bin")
  list(APPEND PLYFORGE_RUNTIME_DLLS "${CMAKE_BINARY_DIR}/bin/${dll}")
endforeach()

# Where a job needs the operating system, NAME_posix.cpp and NAME_win32.cpp implement one
# header; plyforge_system_sources(list) keeps the files of the system being built for.
function(plyforge_system_sources list)
  if(WIN32)
    list(FILTER ${list} EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER ${list} EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${list} ${${list}} PARENT_SCOPE)
endfunction()

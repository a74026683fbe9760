# plyforge_gzip_file(INPUT OUTPUT [DEPENDS TARGET...]): OUTPUT is INPUT compressed with
# `gzip -9n` (no name or time stamp inside, so the bytes depend on the text alone), as
# Debian's policy wants man pages and changelogs. INPUT is copied beside OUTPUT first, so
# the build tree keeps the plain file too.
function(plyforge_gzip_file input output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
  find_program(PLYFORGE_GZIP gzip REQUIRED)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  get_filename_component(folder ${output} DIRECTORY)
  set(copy_step)
  if(NOT input STREQUAL plain)
    set(copy_step COMMAND ${CMAKE_COMMAND} -E copy ${input} ${plain})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${copy_step}
    COMMAND ${PLYFORGE_GZIP} -9nkf ${plain}
    DEPENDS ${input} ${arg_DEPENDS}
    VERBATIM)
endfunction()

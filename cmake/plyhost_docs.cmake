# The man pages and the bash completion, made at build time from what they describe, so
# none can drift: plyhost(1) and the completion printed by the built plyhost from its own
# command line definitions and tables (`plyhost generate-docs KIND`); the file formats
# (plyforge-scene(5)) and the dialog script language (plyhost-script(5)) written by
# markdown_man from their guides in docs/. They land in the build tree as they are installed:
# share/man/manN/PAGE.N (and PAGE.N.gz, compressed as Debian installs man pages) and
# share/bash-completion/completions/plyhost. PLYHOST_MAN_PAGES lists the compressed pages.
include(${CMAKE_CURRENT_LIST_DIR}/gzip_file.cmake)

# generate-docs kind, then the page it writes.
set(plyhost_man_pages man share/man/man1/plyhost.1)
set(PLYHOST_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man1/plyhost.1)
set(PLYHOST_BASH_COMPLETION ${CMAKE_BINARY_DIR}/share/bash-completion/completions/plyhost)
set(PLYHOST_MAN_PAGES)
set(plyhost_doc_files ${PLYHOST_BASH_COMPLETION})

function(plyhost_doc kind output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:plyhost> -DKIND=${kind} -DOUTPUT=${output}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/write_plyhost_doc.cmake
    DEPENDS plyhost ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/write_plyhost_doc.cmake
    COMMENT "Writing plyhost's ${kind} from its command line"
    VERBATIM)
endfunction()

plyhost_doc(bash-completion ${PLYHOST_BASH_COMPLETION})
while(plyhost_man_pages)
  list(POP_FRONT plyhost_man_pages kind page)
  plyhost_doc(${kind} ${CMAKE_BINARY_DIR}/${page})
  plyforge_gzip_file(${CMAKE_BINARY_DIR}/${page} ${CMAKE_BINARY_DIR}/${page}.gz)
  list(APPEND PLYHOST_MAN_PAGES ${CMAKE_BINARY_DIR}/${page}.gz)
  list(APPEND plyhost_doc_files ${CMAKE_BINARY_DIR}/${page} ${CMAKE_BINARY_DIR}/${page}.gz)
endwhile()

add_executable(markdown_man ${CMAKE_CURRENT_LIST_DIR}/markdown_man.cpp)
# name, section, whatis, the guide it is written from.
set(plyforge_markdown_pages
  plyforge-scene 5 "the Plyforge scene, recipe, manifest and report formats" docs/formats.md
  plyhost-script 5 "the dialog script language of plyhost --ui-script" docs/dialog-script.md)
while(plyforge_markdown_pages)
  list(POP_FRONT plyforge_markdown_pages name section whatis guide)
  set(page ${CMAKE_BINARY_DIR}/share/man/man${section}/${name}.${section})
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man${section}
    COMMAND markdown_man ${name} ${section} ${whatis} ${CMAKE_SOURCE_DIR}/${guide} ${page}
    DEPENDS markdown_man ${CMAKE_SOURCE_DIR}/${guide}
    COMMENT "Writing ${name}(${section}) from ${guide}"
    VERBATIM)
  plyforge_gzip_file(${page} ${page}.gz)
  list(APPEND PLYHOST_MAN_PAGES ${page}.gz)
  list(APPEND plyhost_doc_files ${page} ${page}.gz)
endwhile()
add_custom_target(plyhost_docs ALL DEPENDS ${plyhost_doc_files})

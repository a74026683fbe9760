# The man page and the bash completion, printed at build time by the built plyhost from
# its own command line definitions (`plyhost generate-docs`), so neither can drift from
# the program. They land in the build tree as they are installed: share/man/man1/plyhost.1
# and share/bash-completion/completions/plyhost.
set(PLYHOST_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man1/plyhost.1)
set(PLYHOST_BASH_COMPLETION ${CMAKE_BINARY_DIR}/share/bash-completion/completions/plyhost)
foreach(kind man bash-completion)
  if(kind STREQUAL "man")
    set(output ${PLYHOST_MAN_PAGE})
  else()
    set(output ${PLYHOST_BASH_COMPLETION})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:plyhost> -DKIND=${kind} -DOUTPUT=${output}
            -P ${CMAKE_CURRENT_LIST_DIR}/write_plyhost_doc.cmake
    DEPENDS plyhost ${CMAKE_CURRENT_LIST_DIR}/write_plyhost_doc.cmake
    COMMENT "Writing plyhost's ${kind} from its command line"
    VERBATIM)
endforeach()
add_custom_target(plyhost_docs ALL DEPENDS ${PLYHOST_MAN_PAGE} ${PLYHOST_BASH_COMPLETION})

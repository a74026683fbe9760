# cmake -DPROGRAM=plyhost -DKIND=man|bash-completion -DOUTPUT=FILE -P write_plyhost_doc.cmake
# Writes what `plyhost generate-docs KIND` prints into FILE; a failing run leaves no file.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${PROGRAM} generate-docs ${KIND}
                OUTPUT_FILE ${OUTPUT}.new RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "${PROGRAM} generate-docs ${KIND} failed (${status}): ${errors}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})

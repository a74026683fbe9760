# simdjson as scripts/setup --windows builds it: the single-file library, static. In the
# 32-bit build simdjson has no fast kernels and says so at every include; that note is
# left out (the fallback kernel it uses parses the same).
get_filename_component(_simdjson_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET simdjson::simdjson)
  add_library(simdjson::simdjson STATIC IMPORTED)
  set_target_properties(simdjson::simdjson PROPERTIES
    IMPORTED_LOCATION "${_simdjson_prefix}/lib/libsimdjson.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_simdjson_prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS SIMDJSON_NO_PORTABILITY_WARNING)
endif()
set(simdjson_FOUND TRUE)

# Each target sees only the source folders it may use. plyforge_public_folder(target folder)
# makes build/include/<target>/ holding one link, <folder> -> the source folder, and makes
# that the target's public include folder: "<folder>/x.h" resolves for the target itself
# and for whatever links it, and for nothing else. A folder may itself be nested
# ("ui/qt"); the link then keeps that path below the staging folder.
function(plyforge_public_folder target folder)
  set(staging ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${staging}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${staging}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${staging}/${folder} SYMBOLIC)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${staging})
  else()
    target_include_directories(${target} PUBLIC ${staging})
  endif()
endfunction()

# pellowin_module(<target> FOLDERS <folder>... SOURCES <file>...
#                 [PUBLIC <target>...] [PRIVATE <target>...])
#
# One module of the stack: a static library built from an explicit source list whose
# public include folder holds only its own folders. Each folder (for example
# engine/core) is reached through a link in ${CMAKE_BINARY_DIR}/modules/<target>/,
# so `#include "engine/core/Node.h"` keeps its spelling, yet a module sees the
# headers of its own folders and of the modules it links, and nothing else: an
# include of a module above it fails to compile. Sources are named relative to the
# source root.
function(pellowin_module target)
  cmake_parse_arguments(M "" "" "FOLDERS;SOURCES;PUBLIC;PRIVATE" ${ARGN})
  list(TRANSFORM M_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
  add_library(${target} STATIC ${M_SOURCES})
  pellowin_module_folders(${target} PUBLIC ${M_FOLDERS})
  target_include_directories(${target} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_options(${target} PRIVATE ${PELLOWIN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  set_property(TARGET ${target} PROPERTY PELLOWIN_FOLDERS ${M_FOLDERS})
endfunction()

# pellowin_module_folders(<target> PUBLIC|PRIVATE <folder>...)
# Gives `target` an include folder that holds only `folder`s (a program or a tool
# that is no module of its own uses it PRIVATE).
function(pellowin_module_folders target scope)
  set(root ${CMAKE_BINARY_DIR}/modules/${target})
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

# pellowin_module(<target> FOLDERS <folder>... SOURCES <file>... HEADERS <header>...
#                 [PUBLIC <target>...] [PRIVATE <target>...])
#
# One module of the stack: a static library built from an explicit source list.
#
# HEADERS is the module's public face: what other modules, the frontends, the tools
# and an installed project may include. Every other header of its folders is
# internal: the module's own sources see it, nothing above does, and it is not
# installed. Sources and headers are named relative to the source root, and
# `#include "engine/core/Node.h"` keeps that spelling everywhere:
#
#   ${CMAKE_BINARY_DIR}/modules/<target>/          one link per public header (what
#                                                  users of the module see)
#   ${CMAKE_BINARY_DIR}/modules-internal/<target>/ one link per folder (what the
#                                                  module itself and the tests see)
#
# so a module sees its own headers and the public headers of the modules it links,
# and nothing else: an include of a module above it, or of another module's internal
# header, fails to compile. Tests, benchmarks and fuzz targets may reach internals
# through the `pellowin_internals` target.
function(pellowin_module target)
  cmake_parse_arguments(M "" "" "FOLDERS;SOURCES;HEADERS;PUBLIC;PRIVATE" ${ARGN})
  # Each source is compiled through a link of its own in a folder of links
  # (modules-src/<target>/engine/core/Node.cpp): a compiler looks for a quoted include
  # beside the including file first, and beside these links stand only the module's
  # own sources, so an include spelt from the file's folder ("../render/Renderer.h")
  # cannot reach past the include folders.
  set(sources "")
  foreach(source ${M_SOURCES})
    set(link ${CMAKE_BINARY_DIR}/modules-src/${target}/${source})
    pellowin_link(${CMAKE_SOURCE_DIR}/${source} ${link})
    list(APPEND sources ${link})
  endforeach()
  add_library(${target} STATIC ${sources})
  pellowin_module_folders(${target} PRIVATE ${M_FOLDERS})
  pellowin_module_headers(${target} ${M_HEADERS})
  target_include_directories(${target} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_options(${target} PRIVATE ${PELLOWIN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  set_property(TARGET ${target} PROPERTY PELLOWIN_FOLDERS ${M_FOLDERS})
  set_property(TARGET ${target} PROPERTY PELLOWIN_PUBLIC_HEADERS ${M_HEADERS})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY PELLOWIN_MODULE_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY PELLOWIN_INTERNAL_ROOTS
               ${CMAKE_BINARY_DIR}/modules-internal/${target})
endfunction()

# pellowin_module_folders(<target> PUBLIC|PRIVATE <folder>...)
# Gives `target` an include folder that holds whole `folder`s: a module's own view of
# itself, or a program or tool that is no module of its own.
function(pellowin_module_folders target scope)
  set(root ${CMAKE_BINARY_DIR}/modules-internal/${target})
  foreach(folder ${ARGN})
    pellowin_link(${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder})
  endforeach()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

# pellowin_module_headers(<target> <header>...)
# The include folder users of `target` see: a link per public header.
function(pellowin_module_headers target)
  set(root ${CMAKE_BINARY_DIR}/modules/${target})
  file(REMOVE_RECURSE ${root})   # a header taken off the list leaves no link behind
  foreach(header ${ARGN})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${target}: public header ${header} does not exist")
    endif()
    pellowin_link(${CMAKE_SOURCE_DIR}/${header} ${root}/${header})
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

function(pellowin_link source link)
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endif()
endfunction()

# pellowin_internals: every module's internal view, for tests, benchmarks and fuzz
# targets (called once all modules exist).
function(pellowin_add_internals_target)
  get_property(roots GLOBAL PROPERTY PELLOWIN_INTERNAL_ROOTS)
  add_library(pellowin_internals INTERFACE)
  target_include_directories(pellowin_internals INTERFACE ${roots})
endfunction()

# The program is built as layers, each its own folder and library, bottom up:
#   emf, bytes -> format, pictures -> runtime -> stations -> app
# A layer links only layers below it, and its headers are reachable only through a link: its include
# root holds a link to its own folder and nothing else, so "runtime/window.h" does not resolve in a
# layer that does not link the run time. Sources include a layer's headers as "<folder>/<file>.h",
# never by a path through "..", which would climb past the include root (the layers.* tests hold both).
function(coinline_layer target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

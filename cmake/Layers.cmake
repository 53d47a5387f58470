# The layers' include roots. Each root holds only its own layer's folders (as
# links into src/), and a target sees a root only by linking its layer, so an
# include that goes against app -> game -> engine -> platform finds no file
# and the build fails on it.
set(ZENTROVE_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/include")

function(zentrove_layer_root layer)
  set(root "${ZENTROVE_INCLUDE_ROOT}/${layer}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
endfunction()

zentrove_layer_root(platform platform)
zentrove_layer_root(engine engine)
zentrove_layer_root(game game ane)

# Libraries of outside code that only platform may include. pugixml's header
# sits on the default include path, so a link rule alone cannot keep it out:
# the sources of the upper layers are scanned for it (and for includes that
# climb out of their folder with "../") whenever one changes.
set(ZENTROVE_LAYER_SCAN "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake")
function(zentrove_check_layer target)
  set(stamps "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp" "${CMAKE_SOURCE_DIR}/src/${folder}/*.h")
    set(stamp "${CMAKE_BINARY_DIR}/layer-${folder}.stamp")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND ${CMAKE_COMMAND} -DLAYER=${folder} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
              -P "${ZENTROVE_LAYER_SCAN}"
      DEPENDS ${sources} "${ZENTROVE_LAYER_SCAN}"
      COMMENT "Checking the includes of src/${folder}"
      VERBATIM)
    list(APPEND stamps "${stamp}")
  endforeach()
  add_custom_target(${target}_layer_check DEPENDS ${stamps})
  add_dependencies(${target} ${target}_layer_check)
endfunction()

# Script-driven tests of the engine's areas, one file per area folder.
file(GLOB engine_script_areas CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*/tests.cmake")
foreach(engine_area_file IN LISTS engine_script_areas)
  include("${engine_area_file}")
endforeach()

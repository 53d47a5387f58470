# The content packer: its stages in process, the executable on a fixture
# content folder, and the application folder this build packed (also read
# through the engine's table and sound archive readers).
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
file(GLOB artpack_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
add_executable(artpack_tests ${artpack_test_sources})
target_link_libraries(artpack_tests PRIVATE artpack_core test_support PkgConfig::MPG123 PkgConfig::LIBZIP PkgConfig::LIBPNG
  OpenSSL::Crypto GTest::gtest_main)
target_compile_definitions(artpack_tests PRIVATE
  ARTPACK_EXECUTABLE="$<TARGET_FILE:artpack>"
  ARTPACK_FIXTURE_DIR="${CMAKE_CURRENT_LIST_DIR}/fixture")
add_dependencies(artpack_tests artpack appdir)
gtest_discover_tests(artpack_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

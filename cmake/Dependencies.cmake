# Every library comes from Debian's packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)

pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
# libzip's CMake config needs the zipcmp tools, so pkg-config it is.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

# msgpack-cxx is header-only; Boost stays out of it.
add_library(qv_msgpack INTERFACE)
target_compile_definitions(qv_msgpack INTERFACE MSGPACK_NO_BOOST)

if(QV_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

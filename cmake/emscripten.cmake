# Building for WebAssembly with Debian's Emscripten (see scripts/build-web.sh). The libraries the
# game needs are found under VELKARON_WEB_PREFIX (environment), where build-web.sh installs them.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{VELKARON_WEB_PREFIX})
  list(PREPEND CMAKE_FIND_ROOT_PATH $ENV{VELKARON_WEB_PREFIX})
endif()

# Programs a configure check runs (try_run) run under node; emcmake's default asks node for a
# flag that node 20 refuses.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node)

# Debian's Emscripten.cmake asks `emcc -v` for the compiler's version whenever it is not known,
# which is in every configure check's own project: handing the version down saves one start of
# emcc per check.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_C_COMPILER_VERSION CMAKE_CXX_COMPILER_VERSION)

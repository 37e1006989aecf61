# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers (POSIX thread model).
# The Windows libraries the game needs are found under VELKARON_WINDOWS_PREFIX (environment),
# where scripts/build-windows.sh installs them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELKARON_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELKARON_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELKARON_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VELKARON_MINGW}-windres)
set(CMAKE_AR ${VELKARON_MINGW}-gcc-ar-posix CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${VELKARON_MINGW}-gcc-ranlib-posix CACHE FILEPATH "ranlib")

set(CMAKE_FIND_ROOT_PATH /usr/${VELKARON_MINGW})
if(DEFINED ENV{VELKARON_WINDOWS_PREFIX})
  list(PREPEND CMAKE_FIND_ROOT_PATH $ENV{VELKARON_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs run under Wine when a build step needs to run one (none of ours does).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

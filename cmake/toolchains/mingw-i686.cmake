# Cross build for Windows (i686) with Debian's mingw-w64 (posix threads
# flavour). Programs built here run on Linux under Wine, which CMake uses to
# run them (tests included).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(DAYKIT_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${DAYKIT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DAYKIT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DAYKIT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DAYKIT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Doubles in SSE2 registers, not the x87 unit's wider ones: arithmetic then
# rounds once to double, as on every other target (1.0 / 1e22 is the double
# nearest 1e-22 only so).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Every binary carries its own C and C++ run-time, so it needs only the DLLs
# that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(DAYKIT_WINE NAMES wine)
if(DAYKIT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DAYKIT_WINE})
endif()

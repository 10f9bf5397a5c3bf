# What both Windows cross builds share: Debian's mingw-w64 (posix threads
# flavour) for CMAKE_SYSTEM_PROCESSOR, set by the including toolchain file.
# Programs built here run on Linux under Wine, which CMake uses to run them
# (tests included).
set(CMAKE_SYSTEM_NAME Windows)

set(DAYKIT_MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${DAYKIT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DAYKIT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DAYKIT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DAYKIT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every binary carries its own C and C++ run-time, so it needs only the DLLs
# that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(DAYKIT_WINE NAMES wine)
if(DAYKIT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DAYKIT_WINE})
endif()

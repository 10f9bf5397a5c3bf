// The editions' file names on this platform, as literals so that texts fixed
// at compile time (option tables, help) can carry them.
#pragma once

#if defined(_WIN32)
#define DAYKIT_FILE_NAME32 "daykit32.dll"
#define DAYKIT_FILE_NAME16 "daykit16.dll"
#define DAYKIT_SYSTEM_SEARCH "in the system folders"
#else
#define DAYKIT_FILE_NAME32 "libdaykit32.so"
#define DAYKIT_FILE_NAME16 "libdaykit16.so"
#define DAYKIT_SYSTEM_SEARCH "on the system's search path"
#endif

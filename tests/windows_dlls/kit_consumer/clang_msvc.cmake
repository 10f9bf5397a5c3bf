# clang for MSVC's ABI without a Windows SDK or C run-time, as windows_kit.sh
# links its MSVC-style hosts: mingw-w64's headers, lld-link, no default
# libraries; the hosts start at no_crt_entry.c's HostStart, with kernel32's
# few imports from an import library made by the test. KIT_ARCH is x86_64 or
# i686.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KIT_ARCH)
set(CMAKE_SYSTEM_PROCESSOR ${KIT_ARCH})
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${KIT_ARCH}-pc-windows-msvc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_FLAGS_INIT "-isystem /usr/${KIT_ARCH}-w64-mingw32/include")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-fuse-ld=lld -nostdlib -Wl,/nodefaultlib -Wl,/entry:HostStart -Wl,/subsystem:console")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "No default libraries: the hosts name theirs")

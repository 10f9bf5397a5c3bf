# The Windows kit's libraries as imported targets, for the kit's CMake
# packages (lib/cmake/DayKit, lib/cmake/DayKitBusiness).
#
# _daykit_import_dll(TARGET FILE [DEFINITION...]) makes DayKit::TARGET: the
# kit's bin/FILE.dll, linked through the import library that the consumer's
# linker reads, lib/FILE.lib for MSVC's ABI (MSVC, clang-cl, clang for a
# *-windows-msvc target) and lib/libFILE.dll.a for mingw-w64; the headers
# from include/, and the definitions for the host's compiler.
include_guard(GLOBAL)

function(_daykit_import_dll target file)
  if(TARGET DayKit::${target})
    return()
  endif()
  get_filename_component(prefix "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../.." ABSOLUTE)
  set(implib "${prefix}/lib/lib${file}.dll.a")
  foreach(language C CXX)
    if(CMAKE_${language}_COMPILER_ID STREQUAL "MSVC" OR
       CMAKE_${language}_SIMULATE_ID STREQUAL "MSVC")
      set(implib "${prefix}/lib/${file}.lib")
    endif()
  endforeach()
  foreach(needed "${prefix}/bin/${file}.dll" "${implib}")
    if(NOT EXISTS "${needed}")
      message(FATAL_ERROR "DayKit: the kit in ${prefix} has no ${needed}")
    endif()
  endforeach()
  add_library(DayKit::${target} SHARED IMPORTED)
  set_target_properties(DayKit::${target} PROPERTIES
    IMPORTED_LOCATION "${prefix}/bin/${file}.dll"
    IMPORTED_IMPLIB "${implib}"
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

# The Windows kit: what `cmake --install` of a cross build puts under the
# prefix, and the ZIP that `cpack -G ZIP` in the build folder makes of it,
# daykit-<version>-win64.zip (x64) or daykit-<version>-win32.zip (32-bit x86):
#
#   bin/daykitE.dll, bin/daykit.exe     both editions (E = 32, 16) and the host
#                                       program, stripped
#   bin/.debug/<name>.debug             their debug sections
#   include/daykit.h, include/daykit.hpp
#   lib/daykitE.lib                     import libraries for MSVC's linker (and
#                                       lld-link), made from the edition's .def
#   lib/libdaykitE.dll.a                import libraries for mingw-w64
#   README.md, LICENSE, examples/       in the ZIP's top folder
#
# A host linked with an import library calls the entry points by name; the
# DLL is then loaded with the program, from the folder of the .exe first.
set(shipped daykit32 daykit16 daykit_business)
if(TARGET daykit)
  list(APPEND shipped daykit)
endif()
install(TARGETS ${shipped} RUNTIME DESTINATION bin)
set(stripped "")
foreach(target IN LISTS shipped)
  list(APPEND stripped "bin/$<TARGET_FILE_NAME:${target}>")
endforeach()
install(CODE "set(DAYKIT_STRIP_FILES \"${stripped}\")
set(OBJCOPY \"${CMAKE_OBJCOPY}\")
set(STRIP \"${CMAKE_STRIP}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/strip_installed.cmake)

install(FILES
  ${PROJECT_SOURCE_DIR}/include/daykit.h
  ${PROJECT_SOURCE_DIR}/include/daykit.hpp
  DESTINATION include)

# MSVC-style import libraries, short import records as MSVC's own tools write
# them. LLVM's dlltool takes the same .def the DLL is linked from; on 32-bit
# x86 it gives each undecorated C name the leading underscore MSVC expects.
find_program(DAYKIT_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 llvm-dlltool-15 llvm-dlltool-16)
if(NOT DAYKIT_LLVM_DLLTOOL)
  message(FATAL_ERROR "llvm-dlltool (Debian's llvm) is needed for the import libraries")
endif()
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(dlltool_machine i386:x86-64)
else()
  set(dlltool_machine i386)
endif()
set(msvc_libraries "")
foreach(edition 32 16)
  set(def ${PROJECT_BINARY_DIR}/core/daykit${edition}.def)
  set(lib ${PROJECT_BINARY_DIR}/lib/daykit${edition}.lib)
  add_custom_command(OUTPUT ${lib}
    COMMAND ${DAYKIT_LLVM_DLLTOOL} -m ${dlltool_machine} -d ${def} -l ${lib}
    DEPENDS ${def}
    COMMENT "Import library daykit${edition}.lib"
    VERBATIM)
  list(APPEND msvc_libraries ${lib})
  install(FILES $<TARGET_LINKER_FILE:daykit${edition}> ${lib} DESTINATION lib)
endforeach()
add_custom_target(daykit_import_libraries ALL DEPENDS ${msvc_libraries})
add_dependencies(daykit_import_libraries daykit32_export_list daykit16_export_list)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(kit_platform win64)
else()
  set(kit_platform win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME daykit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME daykit-${PROJECT_VERSION}-${kit_platform})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
include(CPack)

# The Windows kit: what `cmake --install` of a cross build puts under the
# prefix, and the ZIPs that `cpack -G ZIP` in the build folder makes of it,
# daykit-<version>-win64.zip (x64) or daykit-<version>-win32.zip (32-bit x86)
# and, beside it, daykit-<version>-<platform>-debug.zip:
#
#   bin/daykitE.dll, bin/daykit.exe     both editions (E = 32, 16) and the host
#                                       program, stripped
#   include/daykit.h, include/daykit.hpp
#   lib/daykitE.lib                     import libraries for MSVC's linker (and
#                                       lld-link), made from the edition's .def
#   lib/libdaykitE.dll.a                import libraries for mingw-w64
#   lib/cmake/DayKit/                   find_package(DayKit): DayKit::daykit32,
#                                       DayKit::daykit16, DayKit::cpp, and the
#                                       component business, for mingw-w64 and
#                                       MSVC's ABI alike
#   README.md, LICENSE, examples/       in the ZIP's top folder; examples/ is a
#                                       CMake project built against the kit
#
# and, where the business-calendar library is built, bin/daykit-business.dll,
# include/daykit_business.h(pp), lib/daykit-business.lib,
# lib/libdaykit-business.dll.a and lib/cmake/DayKitBusiness/
# (find_package(DayKitBusiness): DayKit::business).
#
# The binaries' debug sections (DWARF, which gdb reads and MSVC's debuggers do
# not) are the component debug: bin/.debug/<name>.debug, linked from the
# binaries so that a debugger finds them. `cmake --install` installs both
# components; the debug ZIP holds them alone, in the same top folder, so that
# it unpacks into the kit.
#
# A host linked with an import library calls the entry points by name; the
# DLL is then loaded with the program, from the folder of the .exe first.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME kit)

set(libraries daykit32 daykit16)
if(TARGET daykit_business)
  list(APPEND libraries daykit_business)
endif()
set(shipped ${libraries})
if(TARGET daykit)
  list(APPEND shipped daykit)
endif()
install(TARGETS ${shipped} RUNTIME DESTINATION bin)
# The debug sections, kept from the build's binaries at build time.
set(symbols_dir ${PROJECT_BINARY_DIR}/debug-symbols)
set(symbols "")
set(stripped "")
foreach(target IN LISTS shipped)
  # The file's name, known here (an output's name cannot wait for the target's).
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    string(APPEND name ${CMAKE_EXECUTABLE_SUFFIX})
  else()
    string(APPEND name ${CMAKE_SHARED_LIBRARY_SUFFIX})
  endif()
  set(file ${symbols_dir}/${name}.debug)
  add_custom_command(OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${symbols_dir}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${file}
    DEPENDS ${target}
    COMMENT "Debug sections of ${target}"
    VERBATIM)
  list(APPEND symbols ${file})
  list(APPEND stripped "bin/${name}")
endforeach()
add_custom_target(daykit_debug_symbols ALL DEPENDS ${symbols})
install(FILES ${symbols} DESTINATION bin/.debug COMPONENT debug)
install(CODE "set(DAYKIT_STRIP_FILES \"${stripped}\")
set(DAYKIT_SYMBOLS_DIR \"${symbols_dir}\")
set(OBJCOPY \"${CMAKE_OBJCOPY}\")
set(STRIP \"${CMAKE_STRIP}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/strip_installed.cmake)

set(headers daykit.h daykit.hpp)
if(TARGET daykit_business)
  list(APPEND headers daykit_business.h daykit_business.hpp)
endif()
list(TRANSFORM headers PREPEND ${PROJECT_SOURCE_DIR}/include/)
install(FILES ${headers} DESTINATION include)

# MSVC-style import libraries, short import records as MSVC's own tools write
# them. LLVM's dlltool takes the same .def the DLL is linked from; on 32-bit
# x86 it gives each undecorated C name the leading underscore MSVC expects.
find_program(DAYKIT_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 llvm-dlltool-15 llvm-dlltool-16)
if(NOT DAYKIT_LLVM_DLLTOOL)
  message(WARNING "no llvm-dlltool (Debian's llvm): the kit gets no daykitE.lib for MSVC")
endif()
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(dlltool_machine i386:x86-64)
else()
  set(dlltool_machine i386)
endif()
set(msvc_libraries "")
foreach(library IN LISTS libraries)
  if(library STREQUAL "daykit_business")
    set(name daykit-business)
    set(def ${PROJECT_BINARY_DIR}/business/daykit-business.def)
  else()
    set(name ${library})
    set(def ${PROJECT_BINARY_DIR}/core/${library}.def)
  endif()
  install(FILES $<TARGET_LINKER_FILE:${library}> DESTINATION lib)
  if(NOT DAYKIT_LLVM_DLLTOOL)
    continue()
  endif()
  set(lib ${PROJECT_BINARY_DIR}/lib/${name}.lib)
  add_custom_command(OUTPUT ${lib}
    COMMAND ${DAYKIT_LLVM_DLLTOOL} -m ${dlltool_machine} -d ${def} -l ${lib}
    DEPENDS ${def}
    COMMENT "Import library ${name}.lib"
    VERBATIM)
  list(APPEND msvc_libraries ${lib})
  install(FILES ${lib} DESTINATION lib)
endforeach()
add_custom_target(daykit_import_libraries ALL DEPENDS ${msvc_libraries})
add_dependencies(daykit_import_libraries daykit32_export_list daykit16_export_list
  daykit_business_export_list)

# The CMake packages: the config files as on Linux, and targets files that
# import the DLLs.
set(kit_cmake ${CMAKE_CURRENT_LIST_DIR}/windows)
daykit_package_config(DayKit ${CMAKE_CURRENT_LIST_DIR}/DayKitConfig.cmake.in lib/cmake/DayKit)
install(FILES ${kit_cmake}/DayKitTargets.cmake ${kit_cmake}/DayKitImportDll.cmake
  DESTINATION lib/cmake/DayKit)
if(TARGET daykit_business)
  daykit_package_config(DayKitBusiness
    ${PROJECT_SOURCE_DIR}/business/DayKitBusinessConfig.cmake.in lib/cmake/DayKitBusiness)
  install(FILES ${kit_cmake}/DayKitBusinessTargets.cmake DESTINATION lib/cmake/DayKitBusiness)
endif()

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
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENTS_ALL kit debug)
set(CPACK_ARCHIVE_KIT_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_ARCHIVE_DEBUG_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}-debug)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
include(CPack)

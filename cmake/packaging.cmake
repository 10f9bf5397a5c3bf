# What `cmake --install` puts under the prefix:
#
#   lib/libdaykitE.so.1.0.0, .so.1, .so     both editions (E = 32, 16)
#   lib/daykit/libdaykit-fltk.so.1          the popup module they load
#   include/daykit.h, include/daykit.hpp    the C boundary and its C++20 conveniences
#   bin/daykit                              the host program, when it is built
#   share/man/man1/daykit.1                 its manual page
#   share/bash-completion/completions/daykit  its bash completion
#   lib/pkgconfig/daykitE.pc                one pkg-config file per edition
#   lib/cmake/DayKit/                       find_package(DayKit): DayKit::daykit32,
#                                           DayKit::daykit16, DayKit::cpp
#   the business-calendar library           business/packaging.cmake
#
# lib is the configured library directory (lib/<multiarch> in the Debian
# packages, which debian/ builds from this tree). `cmake --install --prefix
# DIR` works for any DIR: the CMake files find the prefix from their own
# location, and the pkg-config files are written for DIR when the tree is
# installed.
#
# On Windows: the kit of cmake/windows_kit.cmake (headers, DLLs, import
# libraries, daykit.exe, the CMake packages; `cpack -G ZIP` makes its ZIPs).
include(CMakePackageConfigHelpers)

# daykit_package_config(PACKAGE TEMPLATE DIR): find_package(PACKAGE)'s config
# file, made from TEMPLATE, and a version file that takes any release of the
# same major version built for the host's word size, installed under DIR
# beside the package's targets file.
function(daykit_package_config package template dir)
  configure_package_config_file(${template} ${PROJECT_BINARY_DIR}/cmake/${package}Config.cmake
    INSTALL_DESTINATION ${dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/${package}ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES
    ${PROJECT_BINARY_DIR}/cmake/${package}Config.cmake
    ${PROJECT_BINARY_DIR}/cmake/${package}ConfigVersion.cmake
    DESTINATION ${dir})
endfunction()

# daykit_cmake_package(PACKAGE EXPORT TEMPLATE DIR): find_package(PACKAGE)
# from the export set EXPORT, with daykit_package_config's files.
function(daykit_cmake_package package export template dir)
  install(EXPORT ${export} NAMESPACE DayKit:: DESTINATION ${dir})
  daykit_package_config(${package} ${template} ${dir})
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_kit.cmake)
  return()
endif()
include(GNUInstallDirs)

set(DAYKIT_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/DayKit)
set(DAYKIT_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Installed consumers find the headers under the prefix; those of the CONVHOURS
# edition see its export names. Neither applies inside this build.
foreach(edition 32 16)
  target_include_directories(daykit${edition}
    INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()
target_compile_definitions(daykit16 INTERFACE $<INSTALL_INTERFACE:DAYKIT_EDITION_16>)

install(TARGETS daykit32 daykit16 EXPORT DayKitTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The popup module, in the folder where the libraries look for it.
if(TARGET daykit_popups)
  install(TARGETS daykit_popups LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/daykit)
endif()
install(FILES
  ${PROJECT_SOURCE_DIR}/include/daykit.h
  ${PROJECT_SOURCE_DIR}/include/daykit.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The host program looks for the libraries beside itself, in ../lib and on the
# search path; the run path adds the prefix's library directory wherever it is.
# In the build tree the program sits in bin/ beside lib/, as in a tree
# installed with the default lib, so it is built with it and nothing is
# rewritten at install.
if(TARGET daykit)
  file(RELATIVE_PATH daykit_bin_to_lib
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(daykit PROPERTIES
    INSTALL_RPATH "$ORIGIN/${daykit_bin_to_lib}" BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS daykit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The manual page and the completion are printed by the program from its
  # command table, so they cannot say other than --help.
  if(NOT CMAKE_CROSSCOMPILING)
    set(daykit_man ${PROJECT_BINARY_DIR}/share/man/man1/daykit.1)
    set(daykit_completion ${PROJECT_BINARY_DIR}/share/bash-completion/completions/daykit)
    foreach(page man completion)
      add_custom_command(OUTPUT ${daykit_${page}}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:daykit> -DARGUMENT=--print-${page}
                "-DOUT=${daykit_${page}}" -P ${CMAKE_CURRENT_LIST_DIR}/program_output.cmake
        DEPENDS daykit ${CMAKE_CURRENT_LIST_DIR}/program_output.cmake
        COMMENT "daykit --print-${page}"
        VERBATIM)
    endforeach()
    add_custom_target(daykit_pages ALL DEPENDS ${daykit_man} ${daykit_completion})
    install(FILES ${daykit_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${daykit_completion}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  endif()
endif()

# daykit.hpp needs C++20, the C header nothing: DayKit::cpp carries the
# standard so that a C host of DayKit::daykit32 is not made to compile C++20.
add_library(daykit_cpp INTERFACE)
target_compile_features(daykit_cpp INTERFACE cxx_std_20)
set_target_properties(daykit_cpp PROPERTIES EXPORT_NAME cpp)
install(TARGETS daykit_cpp EXPORT DayKitTargets)

# pkg-config: everything but the prefix is filled in now, the prefix when the
# tree is installed.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(DAYKIT_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(DAYKIT_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(DAYKIT_PC_PREFIX "@DAYKIT_PC_PREFIX@")
foreach(edition 32 16)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/daykit${edition}.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/daykit${edition}.pc.in @ONLY)
endforeach()
include(${PROJECT_SOURCE_DIR}/business/packaging.cmake)
install(CODE "set(DAYKIT_PC_STAGED \"${PROJECT_BINARY_DIR}/pkgconfig\")
set(DAYKIT_PC_DIR \"${DAYKIT_INSTALL_PKGCONFIGDIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_pkgconfig.cmake)

# The CMake package.
daykit_cmake_package(DayKit DayKitTargets ${CMAKE_CURRENT_LIST_DIR}/DayKitConfig.cmake.in
  ${DAYKIT_INSTALL_CMAKEDIR})

# The licence, where a prefix keeps its packages' documents.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# deliverables: everything this file installs and what README's sections run
# from the build (the example hosts, the Python wheel), without the tests.
# tools/demo.sh builds it, so that `cmake --install` and README's commands
# work after the demo.
add_custom_target(deliverables)
foreach(target daykit32 daykit16 daykit_popups daykit_business daykit daykit_pages
    daykit_python_wheel example_c example_cpp32 example_cpp16)
  if(TARGET ${target})
    add_dependencies(deliverables ${target})
  endif()
endforeach()

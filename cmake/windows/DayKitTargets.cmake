# The Windows kit's editions for find_package(DayKit): DayKit::daykit32,
# DayKit::daykit16 (which also defines DAYKIT_EDITION_16, so that daykit.h
# declares that edition's names) and DayKit::cpp, which asks for C++20, what
# daykit.hpp needs. Installed as lib/cmake/DayKit/DayKitTargets.cmake.
include("${CMAKE_CURRENT_LIST_DIR}/DayKitImportDll.cmake")
_daykit_import_dll(daykit32 daykit32)
_daykit_import_dll(daykit16 daykit16 DAYKIT_EDITION_16)
if(NOT TARGET DayKit::cpp)
  add_library(DayKit::cpp INTERFACE IMPORTED)
  set_target_properties(DayKit::cpp PROPERTIES INTERFACE_COMPILE_FEATURES cxx_std_20)
endif()

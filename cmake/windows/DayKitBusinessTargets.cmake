# The Windows kit's business calendars for find_package(DayKitBusiness), or
# the component business of find_package(DayKit): DayKit::business.
# Installed as lib/cmake/DayKitBusiness/DayKitBusinessTargets.cmake.
include("${CMAKE_CURRENT_LIST_DIR}/../DayKit/DayKitImportDll.cmake")
_daykit_import_dll(business daykit-business)

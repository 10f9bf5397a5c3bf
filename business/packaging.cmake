# What `cmake --install` puts under the prefix for the business calendars:
#
#   lib/libdaykit-business.so.1.0.0, .so.1, .so
#   include/daykit_business.h, include/daykit_business.hpp
#   lib/pkgconfig/daykit-business.pc
#   lib/cmake/DayKitBusiness/     find_package(DayKitBusiness), or the
#                                 component business of find_package(DayKit):
#                                 DayKit::business
#
# On Windows, daykit-business.dll in bin/ with the editions (cmake/packaging.cmake).
# Included by cmake/packaging.cmake once the pkg-config settings are made.
target_include_directories(daykit_business
  INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
set_target_properties(daykit_business PROPERTIES EXPORT_NAME business)
install(TARGETS daykit_business EXPORT DayKitBusinessTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES
  ${PROJECT_SOURCE_DIR}/include/daykit_business.h
  ${PROJECT_SOURCE_DIR}/include/daykit_business.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# Staged beside the editions' files; the prefix is filled in at install.
configure_file(${CMAKE_CURRENT_LIST_DIR}/daykit-business.pc.in
  ${PROJECT_BINARY_DIR}/pkgconfig/daykit-business.pc.in @ONLY)

daykit_cmake_package(DayKitBusiness DayKitBusinessTargets
  ${CMAKE_CURRENT_LIST_DIR}/DayKitBusinessConfig.cmake.in
  ${CMAKE_INSTALL_LIBDIR}/cmake/DayKitBusiness)

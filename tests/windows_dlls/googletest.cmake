# GoogleTest and GoogleMock built from Debian's sources (googletest package)
# with this build's compiler, under the names find_package(GTest) gives.
set(DAYKIT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${DAYKIT_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${DAYKIT_GOOGLETEST_SOURCE} "
                      "(Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${DAYKIT_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  target_link_libraries(${library} PRIVATE daykit_build)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()

# The date library of the tests' references is header-only: its headers are
# taken from the build machine.
if(EXISTS /usr/include/date/date.h)
  file(COPY /usr/include/date/date.h DESTINATION ${CMAKE_BINARY_DIR}/reference-headers/date)
  include_directories(SYSTEM ${CMAKE_BINARY_DIR}/reference-headers)
endif()

# Runs at install time: writes each staged pkg-config file (the editions', the
# business calendars') for the prefix that the tree is being installed under
# (`cmake --install --prefix DIR`, or /usr inside the Debian package), so that
# the file names absolute paths.
# Expects DAYKIT_PC_STAGED (the configured .pc.in files, all but the prefix
# filled in) and DAYKIT_PC_DIR (their directory under the prefix).
set(DAYKIT_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${DAYKIT_PC_PREFIX}")
  get_filename_component(DAYKIT_PC_PREFIX "${DAYKIT_PC_PREFIX}" ABSOLUTE)
endif()
file(GLOB staged "${DAYKIT_PC_STAGED}/*.pc.in")
foreach(template IN LISTS staged)
  get_filename_component(name "${template}" NAME_WLE)
  set(pc "$ENV{DESTDIR}${DAYKIT_PC_PREFIX}/${DAYKIT_PC_DIR}/${name}")
  message(STATUS "Installing: ${pc}")
  configure_file("${template}" "${pc}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${pc}")
endforeach()

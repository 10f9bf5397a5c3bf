# Runs at install time: writes each edition's pkg-config file for the prefix
# that the tree is being installed under (`cmake --install --prefix DIR`, or
# /usr inside the Debian package), so that the file names absolute paths.
# Expects DAYKIT_PC_STAGED (the configured .pc.in files, all but the prefix
# filled in) and DAYKIT_PC_DIR (their directory under the prefix).
set(DAYKIT_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${DAYKIT_PC_PREFIX}")
  get_filename_component(DAYKIT_PC_PREFIX "${DAYKIT_PC_PREFIX}" ABSOLUTE)
endif()
foreach(edition 32 16)
  set(pc "$ENV{DESTDIR}${DAYKIT_PC_PREFIX}/${DAYKIT_PC_DIR}/daykit${edition}.pc")
  message(STATUS "Installing: ${pc}")
  configure_file("${DAYKIT_PC_STAGED}/daykit${edition}.pc.in" "${pc}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${pc}")
endforeach()

# Run at install time on Windows builds: each installed binary in
# DAYKIT_STRIP_FILES loses its debug sections and symbol table (a DLL's
# exports are in its export directory, which stays), which go to
# <its folder>/.debug/<name>.debug, linked from the binary so that a debugger
# finds them. OBJCOPY and STRIP name the cross binutils.
foreach(file IN LISTS DAYKIT_STRIP_FILES)
  set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${file}")
  get_filename_component(folder "${installed}" DIRECTORY)
  get_filename_component(name "${installed}" NAME)
  file(MAKE_DIRECTORY "${folder}/.debug")
  set(symbols "${folder}/.debug/${name}.debug")
  message(STATUS "Stripping: ${installed} (symbols in ${symbols})")
  foreach(step
      "${OBJCOPY};--only-keep-debug;${installed};${symbols}"
      "${STRIP};--strip-all;${installed}"
      "${OBJCOPY};--add-gnu-debuglink=${symbols};${installed}")
    execute_process(COMMAND ${step} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${installed}: ${step}")
    endif()
  endforeach()
endforeach()

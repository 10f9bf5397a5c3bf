# Run at install time on Windows builds: each installed binary in
# DAYKIT_STRIP_FILES loses its debug sections and symbol table (a DLL's
# exports are in its export directory, which stays) and is linked to its
# debug file, DAYKIT_SYMBOLS_DIR/<name>.debug, made at build time and
# installed as bin/.debug/<name>.debug by the component debug, so that a
# debugger finds it. OBJCOPY and STRIP name the cross binutils.
foreach(file IN LISTS DAYKIT_STRIP_FILES)
  set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${file}")
  get_filename_component(name "${installed}" NAME)
  set(symbols "${DAYKIT_SYMBOLS_DIR}/${name}.debug")
  message(STATUS "Stripping: ${installed} (symbols in bin/.debug/${name}.debug)")
  foreach(step
      "${STRIP};--strip-all;${installed}"
      "${OBJCOPY};--add-gnu-debuglink=${symbols};${installed}")
    execute_process(COMMAND ${step} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${installed}: ${step}")
    endif()
  endforeach()
endforeach()

# daykit_program_manifest(TARGET): the application manifest of a Windows
# program (cmake/program.manifest.in: per-monitor DPI awareness, UTF-8 as the
# active code page), embedded as its resource 1 of type RT_MANIFEST, where the
# loader looks for it. Compiled to an object as the version resource is.
function(daykit_program_manifest target)
  set(DAYKIT_MANIFEST_NAME ${target})
  set(DAYKIT_MANIFEST_FILE ${target}.exe)
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.res.obj)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program.manifest.in ${manifest} @ONLY)
  file(CONFIGURE OUTPUT ${script} CONTENT "1 24 \"${manifest}\"\n" @ONLY)
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${script} -o ${object}
    DEPENDS ${script} ${manifest}
    COMMENT "Manifest of ${target}.exe"
    VERBATIM)
  target_sources(${target} PRIVATE ${object})
endfunction()

# daykit_version_resource(TARGET DESCRIPTION): a VERSIONINFO resource for a
# Windows binary, made from the project's version. The resource script is
# compiled to an object here, so that the build's C and C++ flags (warnings)
# never reach the resource compiler. The file names in it are the ones the
# build writes (OUTPUT_NAME and PREFIX included), read when the build is
# generated, so a target named apart from its file still names the file.
function(daykit_version_resource target description)
  get_target_property(type ${target} TYPE)
  set(DAYKIT_RC_NAME "$<TARGET_FILE_BASE_NAME:${target}>")
  set(DAYKIT_RC_FILE "$<TARGET_FILE_NAME:${target}>")
  set(DAYKIT_RC_DESCRIPTION "${description}")
  if(type STREQUAL "EXECUTABLE")
    set(DAYKIT_RC_TYPE VFT_APP)
  else()
    set(DAYKIT_RC_TYPE VFT_DLL)
  endif()
  # The holder named in the licence: "Copyright (c) YEAR HOLDER".
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
  if(NOT copyright MATCHES "^Copyright \\(c\\) [0-9]+ (.+)$")
    message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER'")
  endif()
  set(DAYKIT_RC_COMPANY "${CMAKE_MATCH_1}")
  set(DAYKIT_RC_COPYRIGHT "${copyright}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.res.obj)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${script}.in @ONLY)
  file(GENERATE OUTPUT ${script} INPUT ${script}.in)
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${script} -o ${object}
    DEPENDS ${script}
    COMMENT "Version resource of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${object})
endfunction()

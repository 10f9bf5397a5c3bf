# The window backend is DAYKIT_WINDOW_BACKEND and nothing else: a value that
# names no backend, or one of another platform, stops the configure with a
# message that says so, and a folder configured with one backend builds
# another once the option changes. Run with cmake -P and:
#   SOURCE   the project's source folder
#   WORK     a scratch folder
cmake_minimum_required(VERSION 3.25)

function(configure folder backend)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${folder} -G "Unix Makefiles"
            -DBUILD_TESTING=OFF -DDAYKIT_WINDOW_BACKEND=${backend}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(status ${status} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})

# value | what the message must say
set(refused
  "gtk|'gtk': it must be fltk, win32 or none"
  "FLTK|'FLTK': it must be fltk, win32 or none"
  "win32|win32, which builds for Windows only")
foreach(row IN LISTS refused)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 value)
  list(GET row 1 message)
  configure(${WORK}/refused ${value})
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
  if(status EQUAL 0 OR NOT output MATCHES "${message}")
    message(SEND_ERROR "DAYKIT_WINDOW_BACKEND=${value}: configured (${status}) without '${message}'")
  endif()
endforeach()

# First without windows, then with the toolkit: the shipped library's link
# follows the option, whatever the first configure found.
foreach(backend none fltk)
  configure(${WORK}/switched ${backend})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "DAYKIT_WINDOW_BACKEND=${backend} does not configure: ${output}")
  endif()
  file(READ ${WORK}/switched/core/CMakeFiles/daykit32.dir/build.make rules)
  string(FIND "${rules}" "backends/popup_module/" at)
  if(backend STREQUAL "fltk" AND at LESS 0)
    message(SEND_ERROR "configured again with fltk, daykit32 still links no popup module loader")
  elseif(backend STREQUAL "none" AND at GREATER_EQUAL 0)
    message(SEND_ERROR "configured with none, daykit32 links the popup module loader")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

# A wrong row planted in a copy of the header's export table stops the build
# of the functions behind the exports. Run with cmake -P and:
#   CXX      the C++ compiler
#   SOURCE   the project's source folder
#   WORK     a scratch folder
# The unchanged header must compile, or every "fails" below would mean nothing.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}/include/daykit.h" header)

# name | text in the table | its replacement
set(plants
  "result type|X(10, WorkDays,    WORKDAYS,    WorkDays,    work_days,    int16_t,|X(10, WorkDays,    WORKDAYS,    WorkDays,    work_days,    int32_t,"
  "parameter type|(DaykitDateSerial date, int16_t days, uint8_t next_day)|(DaykitDateSerial date, int32_t days, uint8_t next_day)"
  "parameter dropped|(DaykitDateSerial date, DaykitDateSerial fiscal_start, uint8_t calendar_year)|(DaykitDateSerial date, DaykitDateSerial fiscal_start)"
  "32-bit name|X(6,  SinceBOY,|X(6,  SinceBoy,")

function(compile_with text outcome)
  file(MAKE_DIRECTORY "${WORK}/include")
  file(WRITE "${WORK}/include/daykit.h" "${text}")
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only "-I${WORK}/include" "-I${SOURCE}" "-I${SOURCE}/include"
            -x c++ "${SOURCE}/core/entry_point_bodies.h"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  # Only a failure of the definitions counts, not of the header itself.
  if(status EQUAL 0 OR errors MATCHES "core/entry_point_bodies\\.h")
    set(${outcome} ${status} PARENT_SCOPE)
  else()
    set(${outcome} "header: ${errors}" PARENT_SCOPE)
  endif()
endfunction()

compile_with("${header}" status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the unchanged header does not compile core/entry_point_bodies.h")
endif()

set(failures 0)
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 name)
  list(GET parts 1 from)
  list(GET parts 2 to)
  string(FIND "${header}" "${from}" at)
  if(at LESS 0)
    message(SEND_ERROR "${name}: '${from}' is not in the header's table")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  string(REPLACE "${from}" "${to}" planted "${header}")
  compile_with("${planted}" status)
  if(NOT status MATCHES "^[0-9]+$" OR status EQUAL 0)
    message(SEND_ERROR "a wrong ${name} in the export table: ${status}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} planted rows went unnoticed")
endif()

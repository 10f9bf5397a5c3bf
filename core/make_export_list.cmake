# Writes a library's export list (module-definition file or version script)
# from a template that expands its header's export table: an edition's from
# daykit.h, the business library's from daykit_business.h. Run with cmake -P
# and:
#   CC        the C compiler, run as a preprocessor
#   TEMPLATE  exports.def.in or exports.map.in
#   INCLUDE   the folder of the headers
#   DEFINES   an edition's macros: its interface target's compile definitions
#   LIBRARY   the library's file name (the .def names it)
#   OUT       the file to write
#
# The template writes the table's row count after DAYKIT_EXPECTED_ROWS, then
# DAYKIT_LIST_MARKER, then the list: DAYKIT_ENTRY_END after each entry point,
# DAYKIT_LINE_END after every other line. The preprocessor joins them on one
# line; each becomes a line of its own. DAYKIT_ARGUMENTS_OF (a row's
# parameters) becomes the parenthesised list of the parameters' names.
cmake_minimum_required(VERSION 3.25)

set(marker "DAYKIT_LIST_MARKER")
set(entry_end "DAYKIT_ENTRY_END")
set(line_end "DAYKIT_LINE_END")

set(defines -DDAYKIT_LIST_LIBRARY=${LIBRARY})
foreach(definition IN LISTS DEFINES)
  list(APPEND defines -D${definition})
endforeach()
execute_process(
  COMMAND ${CC} -E -P -x c ${defines} -I${INCLUDE} ${TEMPLATE}
  OUTPUT_VARIABLE text
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "preprocessing ${TEMPLATE} failed: ${errors}")
endif()

if(NOT text MATCHES "DAYKIT_EXPECTED_ROWS[ \t]+([0-9]+)")
  message(FATAL_ERROR "${TEMPLATE}: no DAYKIT_EXPECTED_ROWS count in the preprocessed text")
endif()
set(expected_rows ${CMAKE_MATCH_1})

string(FIND "${text}" "${marker}" marker_at)
if(marker_at LESS 0)
  message(FATAL_ERROR "${TEMPLATE}: no ${marker} in the preprocessed text")
endif()
string(LENGTH "${marker}" marker_length)
math(EXPR start "${marker_at} + ${marker_length}")
string(SUBSTRING "${text}" ${start} -1 text)

string(REGEX MATCHALL "${entry_end}" entries "${text}")
list(LENGTH entries count)
if(NOT count EQUAL expected_rows)
  message(FATAL_ERROR "${OUT}: ${count} exports instead of the table's ${expected_rows}")
endif()

# One row per line, "@ 1" as "@1" and no indentation, whatever spacing the
# preprocessor chose.
string(REGEX REPLACE "[ \t]*(${entry_end}|${line_end})[ \t\n]*" "\n" text "${text}")
string(REGEX REPLACE "@[ \t]*([0-9]+)" "@\\1" text "${text}")
string(REGEX REPLACE "([\n])[ \t]+" "\\1" text "${text}")
string(REGEX REPLACE "[ \t]+([\n])" "\\1" text "${text}")
string(STRIP "${text}" text)

# "(DaykitDateSerial date, const char* style)" -> "(date, style)".
string(REGEX MATCHALL "DAYKIT_ARGUMENTS_OF[ \t]*\\([^()]*\\)" argument_lists "${text}")
foreach(found IN LISTS argument_lists)
  string(REGEX REPLACE "^DAYKIT_ARGUMENTS_OF[ \t]*\\(([^()]*)\\)$" "\\1" parameters "${found}")
  string(REPLACE "," ";" parameters "${parameters}")
  set(names "")
  foreach(parameter IN LISTS parameters)
    if(NOT parameter MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
      message(FATAL_ERROR "${TEMPLATE}: a parameter without a name in ${found}")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
  endforeach()
  list(JOIN names ", " names)
  string(REPLACE "${found}" "(${names})" text "${text}")
endforeach()

file(WRITE "${OUT}.tmp" "${text}\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")

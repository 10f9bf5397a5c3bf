# Writes an edition's module-definition file from exports.def.in. Run with
# cmake -P and:
#   CC        the C compiler, run as a preprocessor
#   TEMPLATE  exports.def.in
#   INCLUDE   the folder of daykit.h
#   EDITION   32 or 16
#   LIBRARY   the DLL's file name
#   OUT       the .def file to write
cmake_minimum_required(VERSION 3.25)

set(defines -DDAYKIT_DEF_LIBRARY=${LIBRARY})
if(EDITION EQUAL 16)
  list(APPEND defines -DDAYKIT_EDITION_16)
endif()
execute_process(
  COMMAND ${CC} -E -P -x c ${defines} -I${INCLUDE} ${TEMPLATE}
  OUTPUT_VARIABLE text
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "preprocessing ${TEMPLATE} failed: ${errors}")
endif()

string(FIND "${text}" "DAYKIT_DEF_MARKER" marker)
if(marker LESS 0)
  message(FATAL_ERROR "${TEMPLATE}: no DAYKIT_DEF_MARKER in the preprocessed text")
endif()
math(EXPR start "${marker} + 17")
string(SUBSTRING "${text}" ${start} -1 text)

# The preprocessor writes the table on one line: one export per line, and
# "@ 1" as "@1" whatever spacing it chose.
string(REGEX REPLACE "@[ \t]*([0-9]+)[ \t\n]*" "@\\1\n" text "${text}")
string(REGEX REPLACE "\nEXPORTS[ \t\n]+" "\nEXPORTS\n" text "${text}")
string(REGEX REPLACE "([\n])[ \t]+" "\\1" text "${text}")
string(STRIP "${text}" text)

string(REGEX MATCHALL "@[0-9]+" ordinals "${text}")
list(LENGTH ordinals count)
if(NOT count EQUAL 14)
  message(FATAL_ERROR "${OUT}: ${count} exports instead of 14")
endif()

file(WRITE "${OUT}.tmp" "${text}\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")

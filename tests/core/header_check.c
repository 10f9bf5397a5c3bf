/* Compiled as ISO C99 for each edition, never linked: every prototype of the
 * header agrees with its row of the export table (the row's pointer type, in
 * the row's DaykitEntryPoints member), under that edition's names. */
#include "daykit.h"

#define CHECK_ROW(ordinal, name32, name16, stem, member, result, parameters) \
  &DAYKIT_NAME(name32, name16),

const DaykitEntryPoints daykit_header_check = {DAYKIT_EXPORT_TABLE(CHECK_ROW)};

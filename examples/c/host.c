/* A C host: loads an edition at run time and prints every pure entry point's
 * answer for Friday 5 January 2024.
 *   host [32|16]
 * The library is found on the loader's search path on Linux (LD_LIBRARY_PATH),
 * and on Windows in the program's own folder or the system's, never in the
 * current folder or on PATH: a DLL of that name there may have been put by
 * anybody (a bare LoadLibraryA("daykit32.dll") would load it). */
#include <stdio.h>
#include <string.h>

#include "daykit.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

/* Loads an edition; *file names it for messages. */
static void* OpenEdition(int edition, const char** file) {
  const int sixteen = edition == DAYKIT_EDITION16;
#if defined(_WIN32)
  *file = sixteen ? "daykit16.dll" : "daykit32.dll";
  return (void*)LoadLibraryExW(sixteen ? L"daykit16.dll" : L"daykit32.dll", NULL,
                               LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
#else
  *file = sixteen ? "libdaykit16.so.1" : "libdaykit32.so.1";
  return dlopen(*file, RTLD_NOW);
#endif
}

int main(int argc, char** argv) {
  const int edition = argc > 1 && strcmp(argv[1], "16") == 0 ? DAYKIT_EDITION16 : DAYKIT_EDITION32;
  const char* file = NULL;
  void* library = OpenEdition(edition, &file);
  DaykitEntryPoints dk;
  if (library == NULL || daykit_bind_all(library, edition, &dk) != 0) {
    fprintf(stderr, "host: cannot load and bind %s\n", file);
    return 1;
  }
  /* Day numbers count from 28 December 1800 (serial 0). */
  const DaykitDateSerial friday = 81457;       /* 2024-01-05 */
  const DaykitDateSerial new_year = 81453;     /* 2024-01-01 */
  const DaykitDateSerial end_of_month = 81483; /* 2024-01-31 */
  const DaykitDateSerial fiscal_start = 81270; /* 2023-07-01 */

  printf("dow: [%s]\n", dk.dow(friday, "", 0).text);
  printf("moy: [%s]\n", dk.moy(friday, "", 0).text);
  printf("cadate: [%s]\n", dk.cadate(friday, 0).text);
  printf("since_boy: %d\n", (int)dk.since_boy(friday, 0));
  printf("days_eoy: %d\n", (int)dk.days_eoy(friday, 0));
  printf("days_between 2024-01-01: %d\n", dk.days_between(friday, new_year, 0));
  printf("in_range 2024-01-01 2024-01-31: %d\n", dk.rdate(friday, new_year, end_of_month));
  printf("quarter_year 2023-07-01: %d\n", dk.quarter_year(friday, fiscal_start, 0));
  printf("work_days 2024-01-31: %d\n", dk.work_days(friday, end_of_month, 0));
  printf("bdate 1: [%s]\n", dk.cadate(dk.bdate(friday, 1, 0), 0).text);
  printf("round_off 1234.567 0.05: %.2f\n", dk.round_off(1234.567, 0.05));
  printf("conv_hours 1030: %d\n", (int)dk.conv_hours(1030));
  return 0;
}

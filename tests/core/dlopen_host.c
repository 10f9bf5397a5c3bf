/* A C host: loads each edition with dlopen and calls its entry points by name
 * and by ordinal through the public header. Usage: dlopen_host LIB32 LIB16 */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "daykit.h"

static int failures = 0;

static void check(int ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

/* ISO C has no conversion from an object pointer to a function pointer; copying
 * the bytes is the portable way to use what dlsym gives. */
#define DAYKIT_AS(type, pointer, out) memcpy(&(out), &(pointer), sizeof(out))

/* daykit_bind_all, by name and by ordinal, fills every member with the entry
 * point of its row's name; bound as the other edition, only the names the
 * editions share bind, and the answer is the first ordinal that did not. */
static void bind_all(void* lib, int edition) {
  DaykitEntryPoints by_name, by_ordinal, other;
  const int other_edition = edition == DAYKIT_EDITION16 ? DAYKIT_EDITION32 : DAYKIT_EDITION16;
  void* p;

  check(daykit_bind_all(lib, edition, &by_name) == 0, "daykit_bind_all by name");
  check(daykit_bind_all_as(lib, edition, 1, &by_ordinal) == 0, "daykit_bind_all by ordinal");
#define CHECK_MEMBER(ordinal, name32, name16, stem, member, result, parameters)        \
  p = dlsym(lib, daykit_export_name(ordinal, edition));                                \
  check(p != NULL && memcmp(&by_name.member, &p, sizeof p) == 0, "by name: " #member); \
  check(memcmp(&by_ordinal.member, &p, sizeof p) == 0, "by ordinal: " #member);        \
  p = NULL;                                                                            \
  if (strcmp(#name32, #name16) == 0) p = dlsym(lib, #name32);                          \
  check(memcmp(&other.member, &p, sizeof p) == 0, "other edition: " #member);
  check(daykit_bind_all(lib, other_edition, &other) == 1, "other edition misses ordinal 1");
  DAYKIT_EXPORT_TABLE(CHECK_MEMBER)
#undef CHECK_MEMBER
  check(daykit_bind_all(NULL, edition, &other) == 1, "no library");
  check(daykit_bind_all(lib, 64, &other) == 1 && other.round_off == NULL, "no such edition");
  check(by_name.cadate(81457, 0).text[0] == '5', "CADATE through daykit_bind_all");
}

static void exercise(const char* path, int edition) {
  void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  int ordinal;
  void* p;
  DaykitCadateFn cadate_by_name, cadate_by_ordinal;
  DaykitConvHoursFn conv_by_ordinal;
  DaykitDowFn dow;
  DaykitWorkDaysFn work_days;
  DaykitRoundOffFn round_off;
  DaykitText t;

  check(lib != NULL, path);
  if (lib == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return;
  }
  /* Every ordinal binds, to the same address as its name. */
  for (ordinal = 1; ordinal <= DAYKIT_EXPORT_COUNT; ++ordinal) {
    p = daykit_bind_ordinal(lib, ordinal, edition);
    check(p != NULL, "bind by ordinal");
    check(p == dlsym(lib, daykit_export_name(ordinal, edition)), "ordinal and name agree");
  }
  bind_all(lib, edition);
  /* The other edition's mixed-case names are absent from the 16-bit edition. */
  if (edition == DAYKIT_EDITION16) {
    check(dlsym(lib, "ConvHours") == NULL, "no 32-bit names in the 16-bit edition");
  } else {
    check(dlsym(lib, "CONVHOURS") == NULL, "no 16-bit names in the 32-bit edition");
  }

  p = dlsym(lib, "CADATE");
  DAYKIT_AS(DaykitCadateFn, p, cadate_by_name);
  p = daykit_bind_ordinal(lib, 5, edition);
  DAYKIT_AS(DaykitCadateFn, p, cadate_by_ordinal);
  t = cadate_by_name(81457, 0);
  check(strcmp(t.text, "5-Jan-2024 ") == 0, "CADATE by name");
  t = cadate_by_ordinal(70133 + 356, 0);
  check(strcmp(t.text, "25-Dec-1993") == 0, "CADATE by ordinal");

  p = daykit_bind_ordinal(lib, 1, edition);
  DAYKIT_AS(DaykitConvHoursFn, p, conv_by_ordinal);
  check(conv_by_ordinal(1030) == 1050, "ConvHours by ordinal");

  p = dlsym(lib, "DOW");
  DAYKIT_AS(DaykitDowFn, p, dow);
  t = dow(70133, NULL, 0);
  check(strcmp(t.text, "Sunday   ") == 0, "DOW with a null style");
  t = dow(-1, "A  ", 0);
  check(strcmp(t.text, "Sat") == 0, "DOW of -1");

  p = daykit_bind_ordinal(lib, 10, edition);
  DAYKIT_AS(DaykitWorkDaysFn, p, work_days);
  check(work_days(70133, 70133 + 6, 0) == 5, "WorkDays of one week");

  p = dlsym(lib, edition == DAYKIT_EDITION16 ? "ROUNDOFF" : "RoundOff");
  DAYKIT_AS(DaykitRoundOffFn, p, round_off);
  check(round_off(0.57, 0.01) == 0.57, "RoundOff");

  check(dlclose(lib) == 0, "dlclose");
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s LIB32 LIB16\n", argv[0]);
    return 2;
  }
  exercise(argv[1], DAYKIT_EDITION32);
  exercise(argv[2], DAYKIT_EDITION16);
  /* Both editions at once, then again: load and unload leave nothing behind. */
  exercise(argv[1], DAYKIT_EDITION32);
  exercise(argv[2], DAYKIT_EDITION16);
  if (failures == 0) printf("dlopen_host: both editions bind by name and by ordinal\n");
  return failures == 0 ? 0 : 1;
}

/* A host for a system without X: loads an edition, prints the twelve pure
 * functions' answers over a sweep of days (for comparison with the same run
 * on a full system), checks a few answers known by heart, and runs both
 * popups, which must give their defined results.
 *
 *   headless_host LIBRARY EDITION
 *
 * Status 0 when everything matched, 1 when a check failed, 2 when the library
 * did not load or bind. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "daykit.h"

#define BIND(type, name, ordinal)                         \
  type name;                                              \
  do {                                                    \
    void* p = daykit_bind_ordinal(lib, ordinal, edition); \
    if (p == NULL) return 2;                              \
    memcpy(&name, &p, sizeof name);                       \
  } while (0)

static int failures = 0;

static void check(int ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: headless_host LIBRARY EDITION\n");
    return 2;
  }
  const int edition = atoi(argv[2]);
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "headless_host: %s\n", dlerror());
    return 2;
  }
  BIND(DaykitConvHoursFn, conv_hours, 1);
  BIND(DaykitDowFn, dow, 2);
  BIND(DaykitRdateFn, rdate, 3);
  BIND(DaykitMoyFn, moy, 4);
  BIND(DaykitCadateFn, cadate, 5);
  BIND(DaykitSinceBoyFn, since_boy, 6);
  BIND(DaykitDaysEoyFn, days_eoy, 7);
  BIND(DaykitQuarterYearFn, quarter_year, 8);
  BIND(DaykitDaysBetweenFn, days_between, 9);
  BIND(DaykitWorkDaysFn, work_days, 10);
  BIND(DaykitBDateFn, bdate, 11);
  BIND(DaykitCCalendarFn, calendar, 12);
  BIND(DaykitCalculatorFn, calculator, 13);
  BIND(DaykitRoundOffFn, round_off, 14);

  /* 5 January 2024, a Friday, is day 81457. */
  check(strcmp(dow(81457, "", 0).text, "Friday   ") == 0, "DOW");
  check(strcmp(moy(81457, "", 1).text, "Jan") == 0, "MOY");
  check(strcmp(cadate(81457, 0).text, "5-Jan-2024 ") == 0, "CADATE");
  check(since_boy(81457, 0) == 5 && days_eoy(81457, 0) == 362, "SinceBOY, DaysEoy");
  check(work_days(81457, 81457 + 13, 0) == 10, "WorkDays");
  check(bdate(81458, 0, 0) == 81460, "BDate of a Saturday");
  check(conv_hours(1945) == 1975, "ConvHours");

  /* Every 97th day from 1801 to 2099, and the ints around it. */
  for (DateSerial s = 0; s < 109600; s += 97) {
    printf("%ld|%s|%s|%s|%s|%s|%d|%d|%d%d|%d%d|%d|%d|%ld|%d|%.17g\n", (long)s, dow(s, "", 0).text,
           dow(s, "", 1).text, moy(s, "", 0).text, moy(s, "A", 0).text, cadate(s, 0).text,
           (int)since_boy(s, 0), (int)days_eoy(s, 0), (int)rdate(s, s - 3, s + 3),
           (int)rdate(s, s + 1, s + 5), (int)quarter_year(s, 0, 1),
           (int)quarter_year(s, s - s % 400, 0), (int)days_between(s, s + s % 500, 0),
           (int)work_days(s, s + s % 60, 0), (long)bdate(s, (int16_t)(s % 20), 0),
           (int)conv_hours((int32_t)(s % 2400)), round_off((double)s * 1.37, 0.05));
  }

  /* Without a window the popups give their defined results at once. */
  check(calendar(70133) == 70133, "CCalendar");
  check(calculator(0.0) == 0.0, "Calculator");
  if (dlclose(lib) != 0) check(0, "dlclose");
  return failures == 0 ? 0 : 1;
}

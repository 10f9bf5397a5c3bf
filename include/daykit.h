/*
 * daykit.h - DayKit, date, clock-time and number utilities for business programs.
 *
 * DayKit is a shared library with fourteen plain C entry points: twelve pure
 * functions and two modal popups. It comes in two editions built from the same
 * sources, which differ only in the spelling of their export names (and in the
 * calculator popup's window):
 *
 *   libdaykit32.so   names as in the first name column below  (ConvHours, DOW, ...)
 *   libdaykit16.so   the same names in capitals                (CONVHOURS, DOW, ...)
 *
 * Define DAYKIT_EDITION_16 before including this header to declare the 16-bit
 * edition's names; by default the 32-bit names are declared.
 *
 * Conventions
 * -----------
 * Day numbers. A DateSerial counts days. Serial 0 is 28 December 1800, so
 *     1 January 1801   = 4
 *     3 January 1993   = 70133   (a Sunday: 70133 = 7 * 10019)
 *     5 January 2024   = 81457
 *     31 December 2099 = 109211
 *   Consecutive days differ by one and every int32_t is a valid serial: the
 *   library maps each one to a proleptic Gregorian date and back, in constant
 *   time: INT32_MIN is 18 June -5877810 and INT32_MAX 8 July 5881411 (year 0
 *   is 1 BC, year -1 is 2 BC).
 * Weekdays. The floored remainder of a serial modulo 7: 0 Sunday .. 6 Saturday,
 *   negative serials included (-1 is a Saturday).
 * Flags. One byte; 0 is false, every other value (1, 2, 255) is true.
 * Today flags. Where a function takes one, a true flag puts the current local
 *   date in place of the argument it names; that argument is then ignored.
 * Texts. A text argument is a NUL-terminated string of any length; a null
 *   pointer reads as the empty text. A text result comes back by value in a
 *   DaykitText: exactly 3, 9 or 11 characters, blank-padded on the right
 *   (trailing blanks included), then a NUL. Nothing is allocated for the host.
 * Shorts. Results declared int16_t are reduced modulo 65536 and read as signed
 *   16-bit numbers: a count of 40001 comes back as -25535.
 * Ends of the range. Counts (SinceBOY, DaysEoy, QuarterYear, DaysBetween,
 *   WorkDays) are taken between the true dates, even where a year or a fiscal
 *   year reaches past the ends of int32_t. A result that is itself a serial
 *   (BDate) and would leave int32_t wraps modulo 2^32, as 32-bit host
 *   arithmetic does: BDate(INT32_MAX, 0, 1) is INT32_MIN.
 * Popups. CCalendar and Calculator open a modal window on the calling thread
 *   and return when it closes. Without a display, when the display dies, or
 *   while another popup of the process is open, they return their defined
 *   result at once (see each) and print nothing; the host keeps running.
 * Errors. None is raised and no error code is returned: input outside a
 *   function's domain gives the defined result its paragraph names. No call
 *   traps, whatever it is passed.
 *
 * Ordinals
 * --------
 * Both editions export the same entry points under the same ordinals:
 *
 *   ord  32-bit name   16-bit name
 *    1   ConvHours     CONVHOURS
 *    2   DOW           DOW
 *    3   RDATE         RDATE
 *    4   MOY           MOY
 *    5   CADATE        CADATE
 *    6   SinceBOY      SINCEBOY
 *    7   DaysEoy       DAYSEOY
 *    8   QuarterYear   QUARTERYEAR
 *    9   DaysBetween   DAYSBETWEEN
 *   10   WorkDays      WORKDAYS
 *   11   BDate         BDATE
 *   12   CCalendar     CCALENDAR
 *   13   Calculator    CALCULATOR
 *   14   RoundOff      ROUNDOFF
 *
 * ELF shared objects carry no ordinals, so DAYKIT_EXPORT_TABLE below is the one
 * table of them, and daykit_bind_ordinal() finds an entry point by ordinal. Each
 * library exports these fourteen names and no other symbol.
 *
 * Loading. Loading a library registers it with its run-time services; unloading
 *   deregisters it. Nothing else is set up: no files, settings, environment or
 *   threads. The library keeps no state between calls.
 *
 * Example
 * -------
 *     #include <dlfcn.h>
 *     #include <stdio.h>
 *     #include "daykit.h"
 *
 *     void *lib = dlopen("libdaykit32.so", RTLD_NOW);
 *     DaykitCadateFn cadate = (DaykitCadateFn)daykit_bind_ordinal(lib, 5, DAYKIT_EDITION32);
 *     printf("[%s]\n", cadate(81457, 0).text);    prints [5-Jan-2024 ]
 *
 *   (Strict ISO C rejects the cast from void * to a function pointer; there,
 *   memcpy(&cadate, &pointer, sizeof cadate) does the same.)
 */
#ifndef DAYKIT_H
#define DAYKIT_H

#include <stddef.h>
#include <stdint.h>

typedef int32_t DateSerial;

/* A text result: the characters, blank-padded to the result's width, then NUL. */
typedef struct DaykitText {
  char text[12];
} DaykitText;

#define DAYKIT_EDITION32 32
#define DAYKIT_EDITION16 16

#if defined(DAYKIT_BUILDING) && defined(__GNUC__)
#define DAYKIT_API __attribute__((visibility("default")))
#else
#define DAYKIT_API
#endif

#if defined(DAYKIT_EDITION_16)
#define DAYKIT_NAME(name32, name16) name16
#else
#define DAYKIT_NAME(name32, name16) name32
#endif

/* The export table: X(ordinal, 32-bit name, 16-bit name), in ordinal order. */
#define DAYKIT_EXPORT_TABLE(X)      \
  X(1, ConvHours, CONVHOURS)        \
  X(2, DOW, DOW)                    \
  X(3, RDATE, RDATE)                \
  X(4, MOY, MOY)                    \
  X(5, CADATE, CADATE)              \
  X(6, SinceBOY, SINCEBOY)          \
  X(7, DaysEoy, DAYSEOY)            \
  X(8, QuarterYear, QUARTERYEAR)    \
  X(9, DaysBetween, DAYSBETWEEN)    \
  X(10, WorkDays, WORKDAYS)         \
  X(11, BDate, BDATE)               \
  X(12, CCalendar, CCALENDAR)       \
  X(13, Calculator, CALCULATOR)     \
  X(14, RoundOff, ROUNDOFF)

#define DAYKIT_EXPORT_COUNT 14

#ifdef __cplusplus
extern "C" {
#endif

/* 1. A clock time or duration written HHMM, to hours and hundredths of an hour
 *    written the same way: HH * 100 + the minutes in hundredths, rounded to the
 *    nearest (1030 -> 1050, 845 -> 875, 5 -> 8, 2359 -> 2398); minutes 00 come
 *    back unchanged. Defined for 0 to 9999 with minutes 00 to 59. Any other
 *    argument follows the same rule in plain arithmetic: hhmm / 100 hours
 *    (toward zero) * 100 + (hhmm % 100, with its sign) / 60 * 100 rounded, halves
 *    away from zero, wrapped modulo 2^32: 1075 -> 1125, 12345 -> 12375,
 *    -930 -> -950. */
DAYKIT_API int32_t DAYKIT_NAME(ConvHours, CONVHOURS)(int32_t hhmm);

/* 2. Weekday name of any serial: the 3-character abbreviation ("Sun") when
 *    abbreviate is true or style equals "A" (trailing blanks ignored, case
 *    counts: "A  " is "A", "a", "AB" and "" are not); else the full name padded
 *    to 9 characters ("Sunday   ", "Wednesday"). */
DAYKIT_API DaykitText DOW(DateSerial date, const char *style, uint8_t abbreviate);

/* 3. 1 when low <= date <= high (signed, both ends included), else 0; so 0
 *    for every date when low > high. */
DAYKIT_API uint8_t RDATE(DateSerial date, DateSerial low, DateSerial high);

/* 4. Month name of any serial, chosen like DOW: "Jan" or "January  ". The
 *    full name of month 2 is spelled "Feburary " (sic, kept for existing
 *    hosts). */
DAYKIT_API DaykitText MOY(DateSerial date, const char *style, uint8_t abbreviate);

/* 5. Day, month abbreviation and year: "5-Jan-2024 ", "25-Dec-2023": left
 *    aligned in exactly 11 characters (a one-digit day leaves one trailing
 *    blank). Every date of years 1 to 9999 has this form; a text that would be
 *    longer than 11 characters (25 December 10000) gives "***********" rather
 *    than a cut text naming another date. A true today flag replaces date. */
DAYKIT_API DaykitText CADATE(DateSerial date, uint8_t today);

/* 6. Day of the year, 1 (1 January) to 366; today replaces date. */
DAYKIT_API int32_t DAYKIT_NAME(SinceBOY, SINCEBOY)(DateSerial date, uint8_t today);

/* 7. Days left in the year, counting the date and 31 December: 1 to 366;
 *    SinceBOY + DaysEoy is the year's length + 1. Today replaces date. */
DAYKIT_API int32_t DAYKIT_NAME(DaysEoy, DAYSEOY)(DateSerial date, uint8_t today);

/* 8. Quarter 1 to 4 of the year starting on fiscal_start, or on 1 January of
 *    the date's year when calendar_year is true; 99 for a date before the start
 *    or on or after the start of the next year. Quarter k + 1 starts on the
 *    start's day of the month, 3k months on; a day the month lacks runs into
 *    the next month (31 January: 1 May, 31 July, 31 October, 31 January). */
DAYKIT_API uint8_t DAYKIT_NAME(QuarterYear, QUARTERYEAR)(DateSerial date, DateSerial fiscal_start,
                                                         uint8_t calendar_year);

/* 9. date - other + 1, reduced modulo 65536 to a short: 1 for the same day, 0
 *    when date is the day before other. Today replaces other. */
DAYKIT_API int16_t DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(DateSerial date, DateSerial other,
                                                         uint8_t today);

/* 10. The days from first to last inclusive that are neither Sunday nor Monday
 *     (so Tuesday to Saturday are counted), reduced modulo 65536 to a short;
 *     0 when first > last. Constant time for any span. Today replaces last. */
DAYKIT_API int16_t DAYKIT_NAME(WorkDays, WORKDAYS)(DateSerial first, DateSerial last,
                                                   uint8_t today);

/* 11. date + days (days may be negative), or date + 1 when next_day is true;
 *     then a Saturday moves on to the Monday after it and a Sunday to the next
 *     day. The step wraps modulo 2^32 at the ends of the range. */
DAYKIT_API DateSerial DAYKIT_NAME(BDate, BDATE)(DateSerial date, int16_t days, uint8_t next_day);

/* 12. Modal month calendar opened on the month of start (0, or a date outside
 *     1 January 1801 .. 31 December 2099: today). Returns the day the user
 *     picks (a click on a day, or Enter on the day the arrow keys moved to);
 *     closed in any other way (Exit, Esc, the close box), it returns the date
 *     it holds: the start date, or the date Today or the last month or year
 *     step set. Without a window: the checked start date. */
DAYKIT_API DateSerial DAYKIT_NAME(CCalendar, CCALENDAR)(DateSerial start);

/* 13. Modal pocket calculator. The argument is not used. Returns the value of
 *     the last operator or "=" applied when the window closes: 0.0 when none
 *     was, +0.0 when it shows as zero, and 0.0 when it was shown as "Error" (not
 *     a finite number) or "Overflow" (more than 14 whole digits), so a host
 *     field never receives a figure the user did not see. Without a window:
 *     0.0. */
DAYKIT_API double DAYKIT_NAME(Calculator, CALCULATOR)(double unused);

/* 14. value rounded to the nearest whole multiple of unit, halves away from
 *     zero exactly (7, 5 -> 5; 7.5, 5 -> 10; -12.5, 1 -> -13); the sign of unit
 *     does not matter. 0.0 when unit is 0. Where 1/unit is a whole number n
 *     (0.01, 0.05, 0.25, 1e-10) the result is the multiple rounded once, so
 *     RoundOff(0.57, 0.01) == 0.57. A value whose quotient value / unit is
 *     infinite, NaN or already whole (2^52 or more) comes back unchanged (NaN
 *     stays NaN). A zero result is +0.0. */
DAYKIT_API double DAYKIT_NAME(RoundOff, ROUNDOFF)(double value, double unit);

#ifdef __cplusplus
}
#endif

/* Pointer types for binding the entry points at run time. */
typedef int32_t (*DaykitConvHoursFn)(int32_t);
typedef DaykitText (*DaykitDowFn)(DateSerial, const char *, uint8_t);
typedef uint8_t (*DaykitRdateFn)(DateSerial, DateSerial, DateSerial);
typedef DaykitText (*DaykitMoyFn)(DateSerial, const char *, uint8_t);
typedef DaykitText (*DaykitCadateFn)(DateSerial, uint8_t);
typedef int32_t (*DaykitSinceBoyFn)(DateSerial, uint8_t);
typedef int32_t (*DaykitDaysEoyFn)(DateSerial, uint8_t);
typedef uint8_t (*DaykitQuarterYearFn)(DateSerial, DateSerial, uint8_t);
typedef int16_t (*DaykitDaysBetweenFn)(DateSerial, DateSerial, uint8_t);
typedef int16_t (*DaykitWorkDaysFn)(DateSerial, DateSerial, uint8_t);
typedef DateSerial (*DaykitBDateFn)(DateSerial, int16_t, uint8_t);
typedef DateSerial (*DaykitCCalendarFn)(DateSerial);
typedef double (*DaykitCalculatorFn)(double);
typedef double (*DaykitRoundOffFn)(double, double);

/* The export name of an ordinal (1..14) in an edition (DAYKIT_EDITION32 or
 * DAYKIT_EDITION16); NULL for any other ordinal or edition. */
static inline const char *daykit_export_name(int ordinal, int edition) {
#define DAYKIT_NAME_ROW_(ord, name32, name16) {#name32, #name16},
  static const char *const names[DAYKIT_EXPORT_COUNT][2] = {DAYKIT_EXPORT_TABLE(DAYKIT_NAME_ROW_)};
#undef DAYKIT_NAME_ROW_
  if (ordinal < 1 || ordinal > DAYKIT_EXPORT_COUNT) return NULL;
  if (edition == DAYKIT_EDITION32) return names[ordinal - 1][0];
  if (edition == DAYKIT_EDITION16) return names[ordinal - 1][1];
  return NULL;
}

#if defined(__unix__) || defined(__APPLE__)
#include <dlfcn.h>

/* The entry point of an ordinal in a library opened with dlopen, or NULL.
 * Cast the result to the entry point's Daykit...Fn type. */
static inline void *daykit_bind_ordinal(void *library, int ordinal, int edition) {
  const char *name = daykit_export_name(ordinal, edition);
  return name != NULL && library != NULL ? dlsym(library, name) : NULL;
}
#endif

#endif /* DAYKIT_H */

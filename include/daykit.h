/*
 * daykit.h - DayKit, date, clock-time and number utilities for business programs.
 *
 * DayKit is a shared library with fourteen plain C entry points: twelve pure
 * functions and two modal popups. It comes in two editions built from the same
 * sources, which differ only in the spelling of their export names (and in the
 * calculator popup's window):
 *
 *   libdaykit32.so, daykit32.dll   names as in the first name column below
 *                                  (ConvHours, DOW, ...)
 *   libdaykit16.so, daykit16.dll   the same names in capitals (CONVHOURS, DOW, ...)
 *
 * The .so files are for Linux, the DLLs for Windows (32-bit x86 and x64).
 *
 * The editions are named by their entry points: the ConvHours edition and the
 * CONVHOURS edition (--edition 32 and --edition 16 of the daykit program); the
 * numbers say nothing of word size. Define DAYKIT_EDITION_16 before including
 * this header to declare the CONVHOURS edition's names; by default the
 * ConvHours edition's are declared.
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
 *   On Linux the local date is the C library's (TZ, or the system's zone). On
 *   Windows it is the system's (GetLocalTime), or, where TZ is a fixed zone
 *   (empty, UTC, GMT, or an offset such as JST-9 or <+0530>-5:30), UTC's date
 *   at that offset; any other TZ, such as Pacific/Kiritimati, leaves the
 *   system's zone. CCalendar's today follows the same rule.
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
 *   On Windows the same holds in a window station nobody sees (a service's,
 *   a task's run with nobody logged on, a non-interactive session's), where a
 *   window could be made but never closed.
 *   On Linux the windows come from the popup module daykit/libdaykit-fltk.so.1
 *   in the folder of the library's own file: loaded on the first popup and
 *   kept to the end of the process, with its display connection, so a host
 *   that unloads and reloads the library reuses them. Without the module (or
 *   the X libraries it needs) the popups return their defined results at once.
 * Errors. None is raised and no error code is returned: input outside a
 *   function's domain gives the defined result its paragraph names. No call
 *   traps, whatever it is passed.
 *
 * Ordinals
 * --------
 * Both editions export the same entry points under the same ordinals:
 *
 *   ord  ConvHours edition   CONVHOURS edition
 *    1   ConvHours           CONVHOURS
 *    2   DOW                 DOW
 *    3   RDATE               RDATE
 *    4   MOY                 MOY
 *    5   CADATE              CADATE
 *    6   SinceBOY            SINCEBOY
 *    7   DaysEoy             DAYSEOY
 *    8   QuarterYear         QUARTERYEAR
 *    9   DaysBetween         DAYSBETWEEN
 *   10   WorkDays            WORKDAYS
 *   11   BDate               BDATE
 *   12   CCalendar           CCALENDAR
 *   13   Calculator          CALCULATOR
 *   14   RoundOff            ROUNDOFF
 *
 * The one table of them is DAYKIT_EXPORT_TABLE below, with each entry point's
 * types. daykit_bind_all() fills a DaykitEntryPoints with all fourteen, by
 * name or by ordinal, and daykit_bind_ordinal() finds one; both work with
 * dlopen (ELF shared objects carry no ordinals: the table maps them to names)
 * and with LoadLibrary. Each library exports these fourteen names and no other
 * symbol.
 *
 * Loading. Loading a library registers it with its run-time services; unloading
 *   deregisters it. Nothing else is set up: no files, settings, environment or
 *   threads. The library keeps no state between calls; only the popup module,
 *   once a popup has loaded it, stays (see Popups).
 *
 * Example
 * -------
 *     #include <dlfcn.h>
 *     #include <stdio.h>
 *     #include "daykit.h"
 *
 *     DaykitEntryPoints daykit;
 *     void *lib = dlopen("libdaykit32.so", RTLD_NOW);
 *     if (daykit_bind_all(lib, DAYKIT_EDITION32, &daykit) == 0)
 *       printf("[%s]\n", daykit.cadate(81457, 0).text);    prints [5-Jan-2024 ]
 *
 * Hosts on Windows
 * ----------------
 * A full <windows.h> (its propidl.h) declares a type named CADATE, in either
 * order of inclusion. So on Windows this header declares no prototype named
 * CADATE; it includes <windows.h> for the binding functions, and everything
 * else, DaykitCadateFn and DaykitEntryPoints included, is declared as usual.
 * A host that calls the entry points directly (linked, not bound) defines
 * DAYKIT_DECLARE_CADATE to have the prototype CADATE too; this header then
 * includes no <windows.h> of its own, and a <windows.h> the host includes must
 * leave propidl.h out (WIN32_LEAN_AND_MEAN). Every entry point is __cdecl
 * (DAYKIT_CALL). Such a host links the edition's import library from the
 * kit's lib/ folder: daykit32.lib or daykit16.lib for MSVC's linker,
 * libdaykit32.dll.a or libdaykit16.dll.a for mingw-w64 (or, in CMake,
 * find_package(DayKit) and DayKit::daykit32 or DayKit::daykit16 from the kit's
 * lib/cmake).
 * A host that loads the DLL at run time names the folder it loads from. A bare
 * LoadLibraryA("daykit32.dll") searches the current folder and PATH too, where
 * anybody may have put a DLL of that name; search only the program's own
 * folder and the system's, or give a full path:
 *     HMODULE lib = LoadLibraryExW(L"daykit32.dll", NULL,
 *         LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
 *
 * Switches a host may define before including this header
 * -------------------------------------------------------
 *   DAYKIT_EDITION_16      declare the CONVHOURS edition's names. The look-alikes
 *                          DAYKIT_EDITION16, DAYKIT_EDITION32 (the values that
 *                          name an edition) and DAYKIT_EDITION_32 stop the build.
 *   DAYKIT_NO_DATESERIAL   no DateSerial alias; use DaykitDateSerial.
 *   DAYKIT_DECLARE_CADATE  on Windows, declare the prototype CADATE too (above).
 */
#ifndef DAYKIT_H
#define DAYKIT_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

/* The release of this header: 1.0.0. The library's build checks that these
 * agree with the project's version. */
#define DAYKIT_VERSION_MAJOR 1
#define DAYKIT_VERSION_MINOR 0
#define DAYKIT_VERSION_PATCH 0

/* The edition is chosen by defining DAYKIT_EDITION_16 (with an underscore);
 * DAYKIT_EDITION32 and DAYKIT_EDITION16 are the values that name an edition in
 * calls. A switch spelled like a value, or a switch for the default, would
 * silently declare the wrong names, so each stops the build. */
#if defined(DAYKIT_EDITION16) || defined(DAYKIT_EDITION32)
#error \
    "DAYKIT_EDITION16 and DAYKIT_EDITION32 are edition values; define DAYKIT_EDITION_16 to declare the CONVHOURS names"
#endif
#if defined(DAYKIT_EDITION_32)
#error \
    "the ConvHours names are the default: define nothing, or DAYKIT_EDITION_16 for the CONVHOURS names"
#endif

#define DAYKIT_EDITION32 32
#define DAYKIT_EDITION16 16

/* A day number. DateSerial is an alias for hosts that have no type of that
 * name; one that does defines DAYKIT_NO_DATESERIAL and uses DaykitDateSerial. */
typedef int32_t DaykitDateSerial;
#if !defined(DAYKIT_NO_DATESERIAL)
typedef DaykitDateSerial DateSerial;
#endif

/* A text result: the characters, blank-padded to the result's width, then NUL. */
typedef struct DaykitText {
  char text[12];
} DaykitText;

#if defined(DAYKIT_BUILDING) && defined(__GNUC__)
#define DAYKIT_API __attribute__((visibility("default")))
#else
#define DAYKIT_API
#endif

/* Every entry point uses the C calling convention, on 32-bit x86 too. */
#if defined(_WIN32)
#define DAYKIT_CALL __cdecl
#else
#define DAYKIT_CALL
#endif

#if defined(DAYKIT_EDITION_16)
#define DAYKIT_NAME(name32, name16) name16
#else
#define DAYKIT_NAME(name32, name16) name32
#endif

/* The export table, in ordinal order, one row per entry point:
 *   X(ordinal, ConvHours edition's name, CONVHOURS edition's name, type stem, member,
 *     result, (parameters))
 * The pointer type of a row is Daykit<type stem>Fn, its field in
 * DaykitEntryPoints is <member>. The library's export lists (module-definition
 * files, version scripts) and every binding are made from this table, and the
 * prototypes below are checked against it. */
/* clang-format off */
#define DAYKIT_EXPORT_TABLE(X)                                                     \
  X(1,  ConvHours,   CONVHOURS,   ConvHours,   conv_hours,   int32_t,              \
    (int32_t hhmm))                                                                \
  X(2,  DOW,         DOW,         Dow,         dow,          DaykitText,           \
    (DaykitDateSerial date, const char* style, uint8_t abbreviate))                \
  X(3,  RDATE,       RDATE,       Rdate,       rdate,        uint8_t,              \
    (DaykitDateSerial date, DaykitDateSerial low, DaykitDateSerial high))          \
  X(4,  MOY,         MOY,         Moy,         moy,          DaykitText,           \
    (DaykitDateSerial date, const char* style, uint8_t abbreviate))                \
  X(5,  CADATE,      CADATE,      Cadate,      cadate,       DaykitText,           \
    (DaykitDateSerial date, uint8_t today))                                        \
  X(6,  SinceBOY,    SINCEBOY,    SinceBoy,    since_boy,    int32_t,              \
    (DaykitDateSerial date, uint8_t today))                                        \
  X(7,  DaysEoy,     DAYSEOY,     DaysEoy,     days_eoy,     int32_t,              \
    (DaykitDateSerial date, uint8_t today))                                        \
  X(8,  QuarterYear, QUARTERYEAR, QuarterYear, quarter_year, uint8_t,              \
    (DaykitDateSerial date, DaykitDateSerial fiscal_start, uint8_t calendar_year)) \
  X(9,  DaysBetween, DAYSBETWEEN, DaysBetween, days_between, int16_t,              \
    (DaykitDateSerial date, DaykitDateSerial other, uint8_t today))                \
  X(10, WorkDays,    WORKDAYS,    WorkDays,    work_days,    int16_t,              \
    (DaykitDateSerial first, DaykitDateSerial last, uint8_t today))                \
  X(11, BDate,       BDATE,       BDate,       bdate,        DaykitDateSerial,     \
    (DaykitDateSerial date, int16_t days, uint8_t next_day))                       \
  X(12, CCalendar,   CCALENDAR,   CCalendar,   ccalendar,    DaykitDateSerial,     \
    (DaykitDateSerial start))                                                      \
  X(13, Calculator,  CALCULATOR,  Calculator,  calculator,   double,               \
    (double unused))                                                               \
  X(14, RoundOff,    ROUNDOFF,    RoundOff,    round_off,    double,               \
    (double value, double unit))
/* clang-format on */

#define DAYKIT_EXPORT_COUNT 14

/* Stops the build when the count above and the table's rows disagree. */
#define DAYKIT_ONE_ROW_(ordinal, name32, name16, stem, member, result, parameters) +1
typedef char DaykitExportCountMatchesTable_
    [(0 DAYKIT_EXPORT_TABLE(DAYKIT_ONE_ROW_)) == DAYKIT_EXPORT_COUNT ? 1 : -1];
#undef DAYKIT_ONE_ROW_

/* Pointer types for binding the entry points at run time: DaykitConvHoursFn,
 * DaykitDowFn, ..., DaykitRoundOffFn. */
#define DAYKIT_POINTER_TYPE_(ordinal, name32, name16, stem, member, result, parameters) \
  typedef result(DAYKIT_CALL* Daykit##stem##Fn) parameters;
DAYKIT_EXPORT_TABLE(DAYKIT_POINTER_TYPE_)
#undef DAYKIT_POINTER_TYPE_

/* The fourteen entry points of one loaded library, in ordinal order. */
#define DAYKIT_ENTRY_MEMBER_(ordinal, name32, name16, stem, member, result, parameters) \
  Daykit##stem##Fn member;
typedef struct DaykitEntryPoints {
  DAYKIT_EXPORT_TABLE(DAYKIT_ENTRY_MEMBER_)
} DaykitEntryPoints;
#undef DAYKIT_ENTRY_MEMBER_

/* Windows hosts. propidl.h, which a full <windows.h> pulls in, declares a type
 * named CADATE, so on Windows the prototype of the entry point CADATE is
 * declared only when the host defines DAYKIT_DECLARE_CADATE (and then leaves
 * propidl.h out, for instance with WIN32_LEAN_AND_MEAN). The pointer type
 * DaykitCadateFn and DaykitEntryPoints are declared either way, and binding at
 * run time needs no prototype. */
#if !defined(_WIN32) || defined(DAYKIT_DECLARE_CADATE) || defined(DAYKIT_BUILDING)
#define DAYKIT_HAS_CADATE_PROTOTYPE 1
#endif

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
DAYKIT_API int32_t DAYKIT_CALL DAYKIT_NAME(ConvHours, CONVHOURS)(int32_t hhmm);

/* 2. Weekday name of any serial: the 3-character abbreviation ("Sun") when
 *    abbreviate is true or style equals "A" (trailing blanks ignored, case
 *    counts: "A  " is "A", "a", "AB" and "" are not); else the full name padded
 *    to 9 characters ("Sunday   ", "Wednesday"). */
DAYKIT_API DaykitText DAYKIT_CALL DOW(DaykitDateSerial date, const char* style, uint8_t abbreviate);

/* 3. 1 when low <= date <= high (signed, both ends included), else 0; so 0
 *    for every date when low > high. */
DAYKIT_API uint8_t DAYKIT_CALL RDATE(DaykitDateSerial date, DaykitDateSerial low,
                                     DaykitDateSerial high);

/* 4. Month name of any serial, chosen like DOW: "Jan" or "January  ". The
 *    full name of month 2 is spelled "Feburary " (sic, kept for existing
 *    hosts). */
DAYKIT_API DaykitText DAYKIT_CALL MOY(DaykitDateSerial date, const char* style, uint8_t abbreviate);

/* 5. Day, month abbreviation and year: "5-Jan-2024 ", "25-Dec-2023": left
 *    aligned in exactly 11 characters (a one-digit day leaves one trailing
 *    blank). Every date of years 1 to 9999 has this form; a text that would be
 *    longer than 11 characters (25 December 10000) gives "***********" rather
 *    than a cut text naming another date. A true today flag replaces date. */
#if defined(DAYKIT_HAS_CADATE_PROTOTYPE)
DAYKIT_API DaykitText DAYKIT_CALL CADATE(DaykitDateSerial date, uint8_t today);
#endif

/* 6. Day of the year, 1 (1 January) to 366; today replaces date. */
DAYKIT_API int32_t DAYKIT_CALL DAYKIT_NAME(SinceBOY, SINCEBOY)(DaykitDateSerial date,
                                                               uint8_t today);

/* 7. Days left in the year, counting the date and 31 December: 1 to 366;
 *    SinceBOY + DaysEoy is the year's length + 1. Today replaces date. */
DAYKIT_API int32_t DAYKIT_CALL DAYKIT_NAME(DaysEoy, DAYSEOY)(DaykitDateSerial date, uint8_t today);

/* 8. Quarter 1 to 4 of the year starting on fiscal_start, or on 1 January of
 *    the date's year when calendar_year is true; 99 for a date before the start
 *    or on or after the start of the next year. Quarter k + 1 starts on the
 *    start's day of the month, 3k months on; a day the month lacks runs into
 *    the next month (31 January: 1 May, 31 July, 31 October, 31 January). */
DAYKIT_API uint8_t DAYKIT_CALL DAYKIT_NAME(QuarterYear, QUARTERYEAR)(DaykitDateSerial date,
                                                                     DaykitDateSerial fiscal_start,
                                                                     uint8_t calendar_year);

/* 9. date - other + 1, reduced modulo 65536 to a short: 1 for the same day, 0
 *    when date is the day before other. Today replaces other. */
DAYKIT_API int16_t DAYKIT_CALL DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(DaykitDateSerial date,
                                                                     DaykitDateSerial other,
                                                                     uint8_t today);

/* 10. The days from first to last inclusive that are neither Sunday nor Monday
 *     (so Tuesday to Saturday are counted), reduced modulo 65536 to a short;
 *     0 when first > last. Constant time for any span. Today replaces last. */
DAYKIT_API int16_t DAYKIT_CALL DAYKIT_NAME(WorkDays, WORKDAYS)(DaykitDateSerial first,
                                                               DaykitDateSerial last,
                                                               uint8_t today);

/* 11. date + days (days may be negative), or date + 1 when next_day is true;
 *     then a Saturday moves on to the Monday after it and a Sunday to the next
 *     day. The step wraps modulo 2^32 at the ends of the range. */
DAYKIT_API DaykitDateSerial DAYKIT_CALL DAYKIT_NAME(BDate, BDATE)(DaykitDateSerial date,
                                                                  int16_t days, uint8_t next_day);

/* 12. Modal month calendar opened on the month of start (0, or a date outside
 *     1 January 1801 .. 31 December 2099: today). Returns the day the user
 *     picks (a click on a day, or Enter on the day the arrow keys moved to);
 *     closed in any other way (Exit, Esc, the close box), it returns the date
 *     it holds: the start date, or the date Today or the last month or year
 *     step set. Without a window: the checked start date. */
DAYKIT_API DaykitDateSerial DAYKIT_CALL DAYKIT_NAME(CCalendar, CCALENDAR)(DaykitDateSerial start);

/* 13. Modal pocket calculator. The argument is not used. Returns the value of
 *     the last operator or "=" applied when the window closes: 0.0 when none
 *     was, +0.0 when it shows as zero, and 0.0 when it was shown as "Error" (not
 *     a finite number) or "Overflow" (more than 14 whole digits), so a host
 *     field never receives a figure the user did not see. Without a window:
 *     0.0. */
DAYKIT_API double DAYKIT_CALL DAYKIT_NAME(Calculator, CALCULATOR)(double unused);

/* 14. value rounded to a multiple of unit, on the figures as written: value
 *     and unit are read as the decimal numbers they print as (the shortest
 *     text that reads back as the same double), and the result is the double
 *     nearest to the multiple of |unit| nearest to value, halves away from
 *     zero, computed exactly. So RoundOff(1.005, 0.01) == 1.01 and
 *     RoundOff(2.675, 0.01) == 2.68, although the doubles lie just below and
 *     just above those halves; RoundOff(773.65, 0.1) == 773.7;
 *     RoundOff(0.57, 0.01) == 0.57 and RoundOff(-4975652.31, 0.3) ==
 *     -4975652.4 compare equal to the literals; multiples are the unit's even
 *     where the quotient of the doubles lands on a half: RoundOff(2^53, 5) ==
 *     9007199254740990, RoundOff(2^52, 2.5) == 4503599627370495, RoundOff(1e16,
 *     3) == 1e16. More: 0.285, 0.01 -> 0.29; 921.65, 0.1 -> 921.7; 4.27, 0.02
 *     -> 4.28; 1508.425, 0.05 -> 1508.45; 371710.60221588914, 1e-10 ->
 *     371710.6022158891; 7, 5 -> 5; 7.5, 5 -> 10; -12.5, 1 -> -13. The sign of
 *     unit does not matter. 0.0 when unit is 0 or infinite; a zero result is
 *     +0.0; a multiple beyond the largest double is +-infinity.
 *     A NaN value stays NaN; an infinite value, and any value with a NaN unit,
 *     comes back unchanged. */
DAYKIT_API double DAYKIT_CALL DAYKIT_NAME(RoundOff, ROUNDOFF)(double value, double unit);

#ifdef __cplusplus
}
#endif

/* The export name of an ordinal (1..14) in an edition (DAYKIT_EDITION32 or
 * DAYKIT_EDITION16); NULL for any other ordinal or edition. */
static inline const char* daykit_export_name(int ordinal, int edition) {
#define DAYKIT_NAME_ROW_(ordinal, name32, name16, stem, member, result, parameters) \
  {#name32, #name16},
  static const char* const names[DAYKIT_EXPORT_COUNT][2] = {DAYKIT_EXPORT_TABLE(DAYKIT_NAME_ROW_)};
#undef DAYKIT_NAME_ROW_
  if (ordinal < 1 || ordinal > DAYKIT_EXPORT_COUNT) return NULL;
  if (edition == DAYKIT_EDITION32) return names[ordinal - 1][0];
  if (edition == DAYKIT_EDITION16) return names[ordinal - 1][1];
  return NULL;
}

/* Binding at run time. A library is what dlopen gives (ELF), or an HMODULE
 * from LoadLibrary (Windows). By name, an entry point is looked up under its
 * edition's export name. By ordinal, Windows asks the export directory for the
 * ordinal, and the edition's name must be exported too, so that an ordinal
 * never binds the other edition; ELF carries no ordinals, so there the table
 * above maps it to the name.
 *
 * On Windows the functions need <windows.h>: this header includes it, unless
 * the host defined DAYKIT_DECLARE_CADATE; then the functions are declared when
 * the host's own <windows.h> (lean, see above) came first. DAYKIT_HAS_BINDING
 * is defined where they are declared. */
#if defined(DAYKIT_BUILDING)
/* The library binds nothing of its own. */
#elif defined(_WIN32)
#if !defined(DAYKIT_DECLARE_CADATE)
#include <windows.h>
#endif
#if defined(_WINDOWS_)
typedef FARPROC DaykitSymbol_;
static inline DaykitSymbol_ daykit_symbol_(void* library, int ordinal, int edition,
                                           int by_ordinal) {
  const char* name = daykit_export_name(ordinal, edition);
  HMODULE module = (HMODULE)library;
  if (name == NULL || module == NULL) return NULL;
  if (!by_ordinal) return GetProcAddress(module, name);
  if (GetProcAddress(module, name) == NULL) return NULL;
  return GetProcAddress(module, MAKEINTRESOURCEA((WORD)ordinal));
}
#define DAYKIT_HAS_BINDING 1
#endif
#elif defined(__unix__) || defined(__APPLE__)
#include <dlfcn.h>
typedef void* DaykitSymbol_;
static inline DaykitSymbol_ daykit_symbol_(void* library, int ordinal, int edition,
                                           int by_ordinal) {
  const char* name = daykit_export_name(ordinal, edition);
  (void)by_ordinal;
  return name != NULL && library != NULL ? dlsym(library, name) : NULL;
}
#define DAYKIT_HAS_BINDING 1
#endif

#if defined(DAYKIT_HAS_BINDING)
/* The entry point of an ordinal (1..14) in a loaded library of an edition, or
 * NULL. Copy it into the entry point's Daykit...Fn type (memcpy, since ISO C
 * has no conversion between object and function pointers), or use
 * daykit_bind_all. */
static inline void* daykit_bind_ordinal(void* library, int ordinal, int edition) {
  DaykitSymbol_ symbol = daykit_symbol_(library, ordinal, edition, 1);
  void* address = NULL;
  memcpy(&address, &symbol, sizeof address);
  return address;
}

/* Fills entry_points from a loaded library of an edition, by name (by_ordinal
 * 0) or by ordinal (any other value). Answers 0 when all fourteen entry points
 * bound, else the lowest ordinal that did not; every entry point that did not
 * bind is left NULL. 1, with nothing written, for a NULL entry_points. */
static inline int daykit_bind_all_as(void* library, int edition, int by_ordinal,
                                     DaykitEntryPoints* entry_points) {
  int missing = 0;
  DaykitSymbol_ symbol;
  if (entry_points == NULL) return 1;
#define DAYKIT_BIND_ROW_(ordinal, name32, name16, stem, member, result, parameters) \
  symbol = daykit_symbol_(library, ordinal, edition, by_ordinal);                   \
  memcpy(&entry_points->member, &symbol, sizeof entry_points->member);              \
  if (symbol == NULL && missing == 0) missing = ordinal;
  DAYKIT_EXPORT_TABLE(DAYKIT_BIND_ROW_)
#undef DAYKIT_BIND_ROW_
  return missing;
}

/* daykit_bind_all_as by name. */
static inline int daykit_bind_all(void* library, int edition, DaykitEntryPoints* entry_points) {
  return daykit_bind_all_as(library, edition, 0, entry_points);
}
#endif

#endif /* DAYKIT_H */

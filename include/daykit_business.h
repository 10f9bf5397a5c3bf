/*
 * daykit_business.h - DayKit business calendars: holidays and any working week.
 *
 * A library of its own beside the two editions: libdaykit-business.so.1 on
 * Linux, daykit-business.dll on Windows. It answers the three questions of
 * business-day arithmetic for a calendar the host describes once:
 *
 *   daykit_is_busday       is a day a business day
 *   daykit_busday_count    how many business days lie in [begin, end)
 *   daykit_busday_offset   which day lies N business days from a day, after
 *                          rolling a start that is not a business day
 *
 * each for one day or, with _array after its name, for arrays of days; and
 * the last two again as a spreadsheet asks them:
 *
 *   daykit_networkdays     how many business days lie in [start, end]
 *   daykit_workday         which day lies N business days from a day
 *
 * The names, the roll modes and every answer of the first three are those of
 * numpy's busdaycalendar, is_busday, busday_count and busday_offset, with
 * numpy's datetime64[D] days replaced by DayKit day numbers; those of the
 * other two are a spreadsheet's NETWORKDAYS.INTL and WORKDAY.INTL. It also
 * reads holiday files (ISO dates one a line, or iCalendar) for them, on the
 * host's request only: see "Holiday files" below.
 *
 * Conventions
 * -----------
 * Day numbers. A DaykitDateSerial from daykit.h: serial 0 is 28 December 1800,
 *   5 January 2024 (a Friday) is 81457, and every int32_t is a day. numpy's
 *   datetime64[D] counts from 1 January 1970, serial 61730:
 *       serial = numpy day + 61730.
 * Weekmask. Seven bytes, Monday first (weekmask[0] Monday .. weekmask[6]
 *   Sunday): nonzero marks a working weekday. {1,1,1,1,1,0,0} is Monday to
 *   Friday, {1,1,1,1,0,0,1} Sunday to Thursday.
 * Business day. A working weekday that is not a holiday.
 * Calendar. An opaque DaykitBusdayCalendar, made by
 *   daykit_busday_calendar_new from a weekmask and holidays, freed by
 *   daykit_busday_calendar_free. It never changes once made, so any number of
 *   threads may query one calendar at once. Queries allocate nothing and run
 *   in O(log holidays) time whatever the span or the offset.
 * Status. Every call but the free and the message returns a status, one of
 *   the DAYKIT_BUSDAY_ codes below; an output is written only when the status
 *   is DAYKIT_BUSDAY_OK, and is left as it was otherwise (an array form
 *   writes the elements before the one it refuses: see Arrays).
 *   daykit_busday_message turns a status into an English sentence.
 * Arrays. daykit_is_busday_array, daykit_busday_count_array and
 *   daykit_busday_offset_array (and daykit_busday_serials_from_days, which
 *   reads a host's 64-bit days) answer n queries in one call, element i of
 *   each input array giving element i of the output array, with the answers
 *   of the single calls. They run in one pass and allocate nothing; an output
 *   array must not overlap an input. The status is that of the first element
 *   refused, and the call stops there: *refused (when refused is not NULL) is
 *   that element's index, the outputs before it are written and those from it
 *   on are unspecified. When no element is refused the status is
 *   DAYKIT_BUSDAY_OK and *refused is n. A refusal of the call itself (a null
 *   calendar, a null array with a nonzero n, an unknown roll) is
 *   DAYKIT_BUSDAY_BAD_ARGUMENT with *refused 0 and no output written.
 * Ends of the range. Every int32_t day is accepted. A count is a 64-bit
 *   number and never overflows. A day that a roll or an offset would place
 *   outside int32_t is DAYKIT_BUSDAY_OUT_OF_RANGE, never a wrapped day.
 * Nothing is printed and no state is kept between calls; the one call that
 *   reads a file, daykit_holiday_file_read, reads only the file it is given.
 *
 * numpy's rules
 * -------------
 * - Holidays may come in any order, repeated, and on rest days: the calendar
 *   keeps each business-weekday holiday once and drops the rest.
 * - A weekmask without a working day makes no calendar
 *   (DAYKIT_BUSDAY_NO_BUSINESS_DAYS).
 * - busday_count counts begin and not end. When end < begin it is the count of
 *   [end, begin), negated: count(a, b) == -count(b, a) for every a and b.
 * - busday_offset first rolls the day, then moves it: offset N > 0 gives the
 *   N-th business day after the rolled day, N < 0 the |N|-th before it, 0 the
 *   rolled day itself. A business day is never rolled. A day that is not a
 *   business day rolls by the mode:
 *     raise                   DAYKIT_BUSDAY_NOT_BUSINESS_DAY
 *     nat                     DAYKIT_BUSDAY_NAT (numpy's NaT: there is no day)
 *     forward, following      the first business day after it
 *     backward, preceding     the last business day before it
 *     modifiedfollowing       forward, unless that leaves the day's month:
 *                             then backward
 *     modifiedpreceding       backward, unless that leaves the day's month:
 *                             then forward
 *   So for a business day d, daykit_busday_count(d, offset(d, N)) == N.
 *
 * Where DayKit departs from numpy
 * -------------------------------
 * - modifiedfollowing and modifiedpreceding compare the month with its year:
 *   numpy compares the month number alone. With every day from 2024-01-31 to
 *   2024-12-31 a holiday, modifiedfollowing from 2024-01-31 gives 2025-01-01
 *   in numpy (January again, a year later) and 2024-01-30 here.
 * - A roll or an offset that passes an end of the int32_t range is
 *   DAYKIT_BUSDAY_OUT_OF_RANGE, even where a later step would come back
 *   inside it; numpy's datetime64 days have no such ends.
 *
 * The spreadsheets' rules
 * -----------------------
 * daykit_networkdays and daykit_workday answer as a spreadsheet's
 * NETWORKDAYS.INTL and WORKDAY.INTL do, over the same calendars:
 * - The weekend is the argument a sheet takes, turned into a weekmask by
 *   daykit_busday_weekend_code or daykit_busday_parse_weekend: a code, 1 to 7
 *   for two rest days (1 Saturday and Sunday, 2 Sunday and Monday, .. 7
 *   Friday and Saturday) or 11 to 17 for one (11 Sunday, 12 Monday, .. 17
 *   Saturday), or seven characters 0 and 1 from Monday where 1 marks a REST
 *   day ("0000011" is Saturday and Sunday): the opposite of a weekmask.
 *   "1111111" gives an all-zero weekmask, which the calendar then refuses.
 * - networkdays counts both ends: the business days from start to end, start
 *   and end included; when end < start, minus those from end to start.
 *   networkdays(d, d) is 1 on a business day and 0 on another day.
 * - workday(start, N) is start itself for N = 0, whether or not it is a
 *   business day; for N > 0 the N-th business day after start, for N < 0 the
 *   |N|-th before it: start itself is never counted, so a start on a rest
 *   day or a holiday moves as a sheet's does (workday(Saturday, 1) is the
 *   Monday of a Monday-to-Friday week).
 * - Every int32_t day is taken, and a day workday would place outside int32_t
 *   is DAYKIT_BUSDAY_OUT_OF_RANGE, for any int64_t N. A sheet's own days
 *   count from 30 December 1899, so serial = sheet serial + 36161 for every
 *   day from 1 March 1900 on (5 January 2024 is 45296 in a sheet); a sheet
 *   refuses the days before its serial 0, which these calls take.
 *
 * Example
 * -------
 *     #include "daykit_business.h"
 *
 *     const uint8_t monday_to_friday[7] = {1, 1, 1, 1, 1, 0, 0};
 *     const DaykitDateSerial holidays[] = {81453};     1 January 2024
 *     DaykitBusdayCalendar* calendar;
 *     int64_t count;
 *     DaykitDateSerial day;
 *     if (daykit_busday_calendar_new(monday_to_friday, holidays, 1, &calendar) == 0) {
 *       daykit_busday_count(calendar, 81453, 81484, &count);        January: 22
 *       daykit_busday_offset(calendar, 81457, 3, DAYKIT_ROLL_RAISE, &day);
 *                                                       81462, 10 January 2024
 *       const DaykitDateSerial days[3] = {81457, 81458, 81459};
 *       uint8_t business[3];
 *       daykit_is_busday_array(calendar, days, 3, business, NULL);     1, 0, 0
 *       daykit_busday_calendar_free(calendar);
 *     }
 *
 * Linking. Link with -ldaykit-business (pkg-config daykit-business, CMake
 * DayKit::business) or with daykit-business.dll's import library; the calls
 * are exported under the names below, those of DAYKIT_BUSINESS_EXPORT_TABLE
 * at the end, and no other symbol.
 */
#ifndef DAYKIT_BUSINESS_H
#define DAYKIT_BUSINESS_H

#include <stddef.h>
#include <stdint.h>

#include "daykit.h"

#if defined(DAYKIT_BUSINESS_BUILDING) && defined(__GNUC__) && !defined(_WIN32)
#define DAYKIT_BUSINESS_API __attribute__((visibility("default")))
#else
#define DAYKIT_BUSINESS_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The statuses. */
enum {
  DAYKIT_BUSDAY_OK = 0,
  DAYKIT_BUSDAY_NOT_BUSINESS_DAY = 1, /* roll raise on a day that is not a business day */
  DAYKIT_BUSDAY_NAT = 2,              /* roll nat on a day that is not a business day */
  DAYKIT_BUSDAY_OUT_OF_RANGE = 3,     /* the resulting day lies outside int32_t */
  DAYKIT_BUSDAY_NO_BUSINESS_DAYS = 4, /* a weekmask without a working day */
  DAYKIT_BUSDAY_BAD_ARGUMENT = 5,     /* a null pointer, an unknown roll, a bad text */
  DAYKIT_BUSDAY_NO_MEMORY = 6,        /* the calendar could not be allocated */
  DAYKIT_BUSDAY_CANNOT_READ = 7,      /* a holiday file cannot be read: see its reason */
  DAYKIT_BUSDAY_BAD_FILE = 8,         /* a holiday file does not read: see its reason */
  DAYKIT_BUSDAY_SPAN_TOO_LONG = 9,    /* more holidays in a span than one answer gives */
  DAYKIT_BUSDAY_SHORT_BUFFER = 10     /* the host's array is too small for the answer */
};

/* What busday_offset does with a start that is not a business day. */
typedef enum DaykitBusdayRoll {
  DAYKIT_ROLL_RAISE,
  DAYKIT_ROLL_NAT,
  DAYKIT_ROLL_FORWARD,
  DAYKIT_ROLL_FOLLOWING = DAYKIT_ROLL_FORWARD,
  DAYKIT_ROLL_BACKWARD,
  DAYKIT_ROLL_PRECEDING = DAYKIT_ROLL_BACKWARD,
  DAYKIT_ROLL_MODIFIED_FOLLOWING,
  DAYKIT_ROLL_MODIFIED_PRECEDING
} DaykitBusdayRoll;

typedef struct DaykitBusdayCalendar DaykitBusdayCalendar;

/* Makes a calendar from a weekmask (seven bytes, Monday first, nonzero works)
 * and holiday_count holidays (any order, repeats and rest days allowed;
 * holidays may be NULL when holiday_count is 0). The holidays are copied: the
 * host may free its array at once. On DAYKIT_BUSDAY_OK *calendar is the new
 * calendar, which the host frees with daykit_busday_calendar_free. Else
 * *calendar is untouched: DAYKIT_BUSDAY_NO_BUSINESS_DAYS for an all-zero
 * weekmask, DAYKIT_BUSDAY_BAD_ARGUMENT for a null weekmask or calendar (or
 * null holidays with a nonzero count), DAYKIT_BUSDAY_NO_MEMORY. */
DAYKIT_BUSINESS_API int daykit_busday_calendar_new(const uint8_t weekmask[7],
                                                   const DaykitDateSerial* holidays,
                                                   size_t holiday_count,
                                                   DaykitBusdayCalendar** calendar);

/* Frees a calendar made by daykit_busday_calendar_new; NULL does nothing. */
DAYKIT_BUSINESS_API void daykit_busday_calendar_free(DaykitBusdayCalendar* calendar);

/* *is_busday = 1 when day is a business day of the calendar, else 0. */
DAYKIT_BUSINESS_API int daykit_is_busday(const DaykitBusdayCalendar* calendar, DaykitDateSerial day,
                                         uint8_t* is_busday);

/* *count = the business days in [begin, end); when end < begin, minus those
 * in [end, begin). Any two days; |count| < 2^32. */
DAYKIT_BUSINESS_API int daykit_busday_count(const DaykitBusdayCalendar* calendar,
                                            DaykitDateSerial begin, DaykitDateSerial end,
                                            int64_t* count);

/* *result = day rolled by roll, then moved by offset business days (see
 * numpy's rules above). DAYKIT_BUSDAY_NOT_BUSINESS_DAY (raise) or
 * DAYKIT_BUSDAY_NAT (nat) when day is not a business day;
 * DAYKIT_BUSDAY_OUT_OF_RANGE when the day sought lies outside int32_t, for any
 * int64_t offset; DAYKIT_BUSDAY_BAD_ARGUMENT for a roll not listed. */
DAYKIT_BUSINESS_API int daykit_busday_offset(const DaykitBusdayCalendar* calendar,
                                             DaykitDateSerial day, int64_t offset,
                                             DaykitBusdayRoll roll, DaykitDateSerial* result);

/* The array forms (see Arrays above). Element i: is_busday[i] as
 * daykit_is_busday answers for days[i]; never refuses an element. */
DAYKIT_BUSINESS_API int daykit_is_busday_array(const DaykitBusdayCalendar* calendar,
                                               const DaykitDateSerial* days, size_t n,
                                               uint8_t* is_busday, size_t* refused);

/* count[i] as daykit_busday_count answers for begin[i] and end[i]; never
 * refuses an element. */
DAYKIT_BUSINESS_API int daykit_busday_count_array(const DaykitBusdayCalendar* calendar,
                                                  const DaykitDateSerial* begin,
                                                  const DaykitDateSerial* end, size_t n,
                                                  int64_t* count, size_t* refused);

/* result[i] as daykit_busday_offset answers for days[i] and offsets[i], one
 * roll for all. has_day may be NULL. When it is not, has_day[i] is 1 where
 * result[i] is written and 0 where the nat roll gives no day (result[i] is
 * then left as it was), and a nat is no refusal; when it is NULL, the first
 * nat is refused with DAYKIT_BUSDAY_NAT. */
DAYKIT_BUSINESS_API int daykit_busday_offset_array(const DaykitBusdayCalendar* calendar,
                                                   const DaykitDateSerial* days,
                                                   const int64_t* offsets, size_t n,
                                                   DaykitBusdayRoll roll, DaykitDateSerial* result,
                                                   uint8_t* has_day, size_t* refused);

/* Day numbers from a host's wider days, counted from another origin:
 * serials[i] = days[i] + origin, in one pass, for hosts whose days are 64-bit
 * (numpy's datetime64[D] counts from 1 January 1970: origin 61730). A day
 * whose serial falls outside int32_t is refused with
 * DAYKIT_BUSDAY_OUT_OF_RANGE at its index (see Arrays), so numpy's NaT is
 * too; DAYKIT_BUSDAY_BAD_ARGUMENT for |origin| > 2^40 or a null array with a
 * nonzero n. */
DAYKIT_BUSINESS_API int daykit_busday_serials_from_days(const int64_t* days, size_t n,
                                                        int64_t origin, DaykitDateSerial* serials,
                                                        size_t* refused);

/* Reads a weekmask written as numpy takes it: seven characters 0 or 1
 * ("1111100"), or day abbreviations Mon Tue Wed Thu Fri Sat Sun, in any order,
 * with or without blanks between them ("Mon Tue Wed Thu Fri", "SatSun"; case
 * counts). Days not named rest; an empty text names none and gives an all-zero
 * weekmask, which the calendar then refuses. DAYKIT_BUSDAY_BAD_ARGUMENT for
 * any other text or a null pointer. */
DAYKIT_BUSINESS_API int daykit_busday_parse_weekmask(const char* text, uint8_t weekmask[7]);

/* Reads a roll mode by numpy's name: "raise", "nat", "forward", "following",
 * "backward", "preceding", "modifiedfollowing", "modifiedpreceding" (exactly,
 * lower case). DAYKIT_BUSDAY_BAD_ARGUMENT for any other text or a null
 * pointer. */
DAYKIT_BUSINESS_API int daykit_busday_parse_roll(const char* name, DaykitBusdayRoll* roll);

/* A status as a static English sentence without a final full stop, such as
 * "the day is not a business day"; "unknown status" for a number that is not
 * one. Never NULL; the host must not free it. */
DAYKIT_BUSINESS_API const char* daykit_busday_message(int status);

/*
 * Holiday files
 * -------------
 * daykit_holiday_file_read reads a file once; daykit_holiday_file_days then
 * gives the holidays of any span, sorted and distinct, for
 * daykit_busday_calendar_new. The file is one of two forms:
 *
 * ISO lines. One date a line, YYYY-MM-DD (years outside 0000..9999 with a
 *   sign and four to nine digits: +10000-01-01, -0001-12-31), blanks around
 *   it allowed, a # comment after a blank; blank lines and # lines skipped.
 *   Any day number's date is accepted.
 * iCalendar (RFC 5545). A file named *.ics (any letter case) or one that
 *   starts with BEGIN:VCALENDAR. Its holidays are its all-day events: a VEVENT
 *   whose DTSTART is a date (DTSTART;VALUE=DATE:20240101, or 20240101 alone),
 *   or one marked X-MICROSOFT-CDO-ALLDAYEVENT:TRUE, as exporters that write
 *   date-times for all-day events do (the date of its DTSTART, as written).
 *   An event with a time of day otherwise (a meeting) is no holiday, nor is
 *   one with STATUS:CANCELLED. Each occurrence covers its start day and, with
 *   DTEND or DURATION, the days to its end (DTEND's day excluded, and a
 *   date-time end at midnight ends the day before). The occurrences are
 *   DTSTART, every instance of each RRULE (every part of RFC 5545; a rule that
 *   repeats within a day, HOURLY, MINUTELY, SECONDLY, adds each day it
 *   touches once), every value of every RDATE (dates, date-times, periods),
 *   less every value of every EXDATE and each instance that an event with the
 *   same UID and a RECURRENCE-ID replaces. Times are read as written: a zone
 *   never moves a day. Each value and rule part is read to its grammar;
 *   EXRULE and RANGE=THISANDFUTURE are refused rather than half read.
 *
 * Both forms are UTF-8, with or without a byte-order mark, or UTF-16 with
 *   one (read as well); CRLF or LF line ends. A file refused says why in its
 *   reason, "FILE:LINE: reason" (or "FILE: reason"), FILE being the path as
 *   given: a bad value names its own line, a file cut short says so, a NUL
 *   byte is refused.
 * Bounds. A file of more than DAYKIT_HOLIDAY_FILE_MAX_BYTES bytes is refused
 *   (a device that never ends too), and so are components nested more than 32
 *   deep and COUNT or INTERVAL above 2147483647. Reading takes time linear in
 *   the file. An answer for a span takes, for each rule, at most the periods
 *   (years, months, weeks, days) of the span or of two 400-year cycles,
 *   whichever are fewer, and gives at most DAYKIT_HOLIDAY_DAYS_MAX days: a
 *   span that needs more days, or more than 2^28 steps in all, is
 *   DAYKIT_BUSDAY_SPAN_TOO_LONG, never a long wait.
 * Memory. The file object and every answer are the library's to allocate:
 *   the host frees the object with daykit_holiday_file_free and passes its
 *   own array for the days.
 *
 *     DaykitHolidayFile* file;
 *     int status = daykit_holiday_file_read("holidays.ics", &file);
 *     if (status == DAYKIT_BUSDAY_OK) {
 *       size_t count;
 *       daykit_holiday_file_days(file, 81453, 81818, NULL, 0, &count);   2024
 *       DaykitDateSerial* days = malloc(count * sizeof *days);
 *       daykit_holiday_file_days(file, 81453, 81818, days, count, &count);
 *       ...
 *     } else if (status == DAYKIT_BUSDAY_CANNOT_READ || status == DAYKIT_BUSDAY_BAD_FILE) {
 *       fprintf(stderr, "%s\n", daykit_holiday_file_reason(file));
 *     }
 *     daykit_holiday_file_free(file);                    NULL does nothing
 */
enum {
  DAYKIT_HOLIDAY_FILE_MAX_BYTES = 16777216, /* 16 MiB */
  DAYKIT_HOLIDAY_DAYS_MAX = 8388608         /* 2^23 days in one answer */
};

typedef struct DaykitHolidayFile DaykitHolidayFile;

/* Reads the holiday file at path (UTF-8 on Windows), a regular file, a pipe
 * or a process substitution alike. DAYKIT_BUSDAY_OK: *file holds its
 * holidays. DAYKIT_BUSDAY_CANNOT_READ (missing, a folder, a read error) and
 * DAYKIT_BUSDAY_BAD_FILE (not a holiday file as read above, or too large):
 * *file is still made, holds no holiday, and daykit_holiday_file_reason says
 * why. Either way the host frees *file with daykit_holiday_file_free.
 * DAYKIT_BUSDAY_BAD_ARGUMENT for a null path or file, DAYKIT_BUSDAY_NO_MEMORY:
 * *file is untouched. A file object never changes: any number of threads may
 * use one at once. */
DAYKIT_BUSINESS_API int daykit_holiday_file_read(const char* path, DaykitHolidayFile** file);

/* Why the file was refused, "FILE:LINE: reason"; "" for a file that was read,
 * and for NULL. The text belongs to the file object. */
DAYKIT_BUSINESS_API const char* daykit_holiday_file_reason(const DaykitHolidayFile* file);

/* Days outside [*first, *last] are no holidays of the file: its first and its
 * last holiday, or INT32_MAX as *last where a rule repeats without end or ends
 * by COUNT; *first > *last for a file without holidays.
 * DAYKIT_BUSDAY_BAD_FILE for a refused file, DAYKIT_BUSDAY_BAD_ARGUMENT for
 * a null pointer. */
DAYKIT_BUSINESS_API int daykit_holiday_file_extent(const DaykitHolidayFile* file,
                                                   DaykitDateSerial* first, DaykitDateSerial* last);

/* The holidays from first to last, both included, ascending and distinct:
 * with days NULL and capacity 0, *count = how many; else, when capacity holds
 * them, days[0 .. *count) = the days. DAYKIT_BUSDAY_SHORT_BUFFER when it does
 * not (nothing written); DAYKIT_BUSDAY_SPAN_TOO_LONG (see Bounds);
 * DAYKIT_BUSDAY_BAD_FILE for a refused file; DAYKIT_BUSDAY_BAD_ARGUMENT for a
 * null file or count, or null days with a capacity; DAYKIT_BUSDAY_NO_MEMORY.
 * first > last gives no day. */
DAYKIT_BUSINESS_API int daykit_holiday_file_days(const DaykitHolidayFile* file,
                                                 DaykitDateSerial first, DaykitDateSerial last,
                                                 DaykitDateSerial* days, size_t capacity,
                                                 size_t* count);

/* Frees a file object made by daykit_holiday_file_read; NULL does nothing. */
DAYKIT_BUSINESS_API void daykit_holiday_file_free(DaykitHolidayFile* file);
/* The weekmask of a spreadsheet's weekend code: 1 to 7 or 11 to 17 (see the
 * spreadsheets' rules above). DAYKIT_BUSDAY_BAD_ARGUMENT for another code or
 * a null pointer. */
DAYKIT_BUSINESS_API int daykit_busday_weekend_code(int code, uint8_t weekmask[7]);

/* The weekmask of a spreadsheet's weekend text: seven characters 0 or 1,
 * Monday first, 1 a rest day ("0000011"). DAYKIT_BUSDAY_BAD_ARGUMENT for any
 * other text (a code written as text included) or a null pointer. */
DAYKIT_BUSINESS_API int daykit_busday_parse_weekend(const char* text, uint8_t weekmask[7]);

/* *count = the business days from start to end, both included; when end <
 * start, minus those from end to start (NETWORKDAYS.INTL). Any two days. */
DAYKIT_BUSINESS_API int daykit_networkdays(const DaykitBusdayCalendar* calendar,
                                           DaykitDateSerial start, DaykitDateSerial end,
                                           int64_t* count);

/* *result = start for days = 0, else the days-th business day after start
 * (before it when days < 0), start not counted (WORKDAY.INTL).
 * DAYKIT_BUSDAY_OUT_OF_RANGE when that day lies outside int32_t. */
DAYKIT_BUSINESS_API int daykit_workday(const DaykitBusdayCalendar* calendar, DaykitDateSerial start,
                                       int64_t days, DaykitDateSerial* result);

/* The export table, one row per call:
 *   X(stem, result, (parameters))
 * for the call daykit_<stem> with that result and those parameters. The
 * library's export lists (version script, module-definition file), the
 * daykit program's bound calls and the Python package's check are made from
 * it. Every prototype above is declared again from its row, so a row that
 * disagrees with its prototype does not compile; a test checks that every
 * prototype has a row, and the library exports exactly these names. */
/* clang-format off */
#define DAYKIT_BUSINESS_EXPORT_TABLE(X)                                                        \
  X(busday_calendar_new, int,                                                                  \
    (const uint8_t weekmask[7], const DaykitDateSerial* holidays, size_t holiday_count,        \
     DaykitBusdayCalendar** calendar))                                                         \
  X(busday_calendar_free, void, (DaykitBusdayCalendar* calendar))                              \
  X(is_busday, int,                                                                            \
    (const DaykitBusdayCalendar* calendar, DaykitDateSerial day, uint8_t* is_busday))          \
  X(busday_count, int,                                                                         \
    (const DaykitBusdayCalendar* calendar, DaykitDateSerial begin, DaykitDateSerial end,       \
     int64_t* count))                                                                          \
  X(busday_offset, int,                                                                        \
    (const DaykitBusdayCalendar* calendar, DaykitDateSerial day, int64_t offset,               \
     DaykitBusdayRoll roll, DaykitDateSerial* result))                                         \
  X(is_busday_array, int,                                                                      \
    (const DaykitBusdayCalendar* calendar, const DaykitDateSerial* days, size_t n,             \
     uint8_t* is_busday, size_t* refused))                                                     \
  X(busday_count_array, int,                                                                   \
    (const DaykitBusdayCalendar* calendar, const DaykitDateSerial* begin,                      \
     const DaykitDateSerial* end, size_t n, int64_t* count, size_t* refused))                  \
  X(busday_offset_array, int,                                                                  \
    (const DaykitBusdayCalendar* calendar, const DaykitDateSerial* days,                       \
     const int64_t* offsets, size_t n, DaykitBusdayRoll roll, DaykitDateSerial* result,        \
     uint8_t* has_day, size_t* refused))                                                       \
  X(busday_serials_from_days, int,                                                             \
    (const int64_t* days, size_t n, int64_t origin, DaykitDateSerial* serials,                 \
     size_t* refused))                                                                         \
  X(busday_parse_weekmask, int, (const char* text, uint8_t weekmask[7]))                       \
  X(busday_parse_roll, int, (const char* name, DaykitBusdayRoll* roll))                        \
  X(busday_message, const char*, (int status))                                                 \
  X(busday_weekend_code, int, (int code, uint8_t weekmask[7]))                                 \
  X(busday_parse_weekend, int, (const char* text, uint8_t weekmask[7]))                        \
  X(networkdays, int,                                                                          \
    (const DaykitBusdayCalendar* calendar, DaykitDateSerial start, DaykitDateSerial end,       \
     int64_t* count))                                                                          \
  X(workday, int,                                                                              \
    (const DaykitBusdayCalendar* calendar, DaykitDateSerial start, int64_t days,               \
     DaykitDateSerial* result))                                                                \
  X(holiday_file_read, int, (const char* path, DaykitHolidayFile** file))                      \
  X(holiday_file_reason, const char*, (const DaykitHolidayFile* file))                         \
  X(holiday_file_extent, int,                                                                  \
    (const DaykitHolidayFile* file, DaykitDateSerial* first, DaykitDateSerial* last))          \
  X(holiday_file_days, int,                                                                    \
    (const DaykitHolidayFile* file, DaykitDateSerial first, DaykitDateSerial last,             \
     DaykitDateSerial* days, size_t capacity, size_t* count))                                  \
  X(holiday_file_free, void, (DaykitHolidayFile* file))
/* clang-format on */

#define DAYKIT_BUSINESS_EXPORT_COUNT 21

/* Stops the build when the count above and the table's rows disagree. */
#define DAYKIT_BUSINESS_ONE_ROW_(stem, result, parameters) +1
typedef char DaykitBusinessExportCountMatchesTable_
    [(0 DAYKIT_BUSINESS_EXPORT_TABLE(DAYKIT_BUSINESS_ONE_ROW_)) == DAYKIT_BUSINESS_EXPORT_COUNT
         ? 1
         : -1];
#undef DAYKIT_BUSINESS_ONE_ROW_

/* Each prototype again, from its row: a conflicting declaration stops the build. */
#define DAYKIT_BUSINESS_DECLARE_ROW_(stem, result, parameters) \
  DAYKIT_BUSINESS_API result daykit_##stem parameters;
DAYKIT_BUSINESS_EXPORT_TABLE(DAYKIT_BUSINESS_DECLARE_ROW_)
#undef DAYKIT_BUSINESS_DECLARE_ROW_

#ifdef __cplusplus
}
#endif

#endif /* DAYKIT_BUSINESS_H */

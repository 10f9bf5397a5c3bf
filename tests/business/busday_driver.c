/* Answers business-day queries read from standard input, one a line, through
 * the library's C calls, so that a script can compare them with another
 * implementation. Written in C against the public header.
 *
 *   calendar MASK H...   a new calendar: MASK seven 0/1 digits, H holidays
 *   weekmask TEXT        parses TEXT (the rest of the line)
 *   is DAY
 *   count BEGIN END
 *   offset DAY N ROLL    ROLL by name
 *   sheet WEEKEND H...   a new calendar from a spreadsheet's weekend: a code
 *                        (1, 11) or seven 0/1 digits, 1 a rest day
 *   networkdays START END
 *   workday START DAYS
 *
 * Each prints one line: the status, then the result when the status is 0.
 * Day numbers are DayKit serials. */
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "daykit_business.h"

enum { kMaxHolidays = 100000 };

static DaykitDateSerial holidays[kMaxHolidays];

/* The holidays after the first word of `rest`, then the calendar; prints the
 * status of the weekmask's reading when it is not 0, else the calendar's. */
static void new_calendar(char* rest, int sheet, DaykitBusdayCalendar** calendar) {
  uint8_t mask[7] = {0, 0, 0, 0, 0, 0, 0};
  size_t count = 0;
  char* token = strtok(rest, " \n");
  int i;
  int status = 0;
  if (!sheet) {
    for (i = 0; i < 7; ++i) mask[i] = token != NULL && token[i] == '1';
  } else if (token != NULL && strlen(token) <= 2) {
    status = daykit_busday_weekend_code((int)strtol(token, NULL, 10), mask);
  } else {
    status = daykit_busday_parse_weekend(token != NULL ? token : "", mask);
  }
  while ((token = strtok(NULL, " \n")) != NULL && count < kMaxHolidays) {
    holidays[count++] = (DaykitDateSerial)strtol(token, NULL, 10);
  }
  daykit_busday_calendar_free(*calendar);
  *calendar = NULL;
  if (status == 0) status = daykit_busday_calendar_new(mask, holidays, count, calendar);
  printf("%d\n", status);
}

/* Two numbers, the first a day. */
static void read_pair(const char* rest, DaykitDateSerial* day, int64_t* other) {
  char* end;
  *day = (DaykitDateSerial)strtol(rest, &end, 10);
  *other = (int64_t)strtoll(end, NULL, 10);
}

int main(void) {
  static char line[1 << 20];
  DaykitBusdayCalendar* calendar = NULL;
  while (fgets(line, sizeof line, stdin) != NULL) {
    char* space = strchr(line, ' ');
    char* rest = space != NULL ? space + 1 : line + strlen(line);
    if (strncmp(line, "calendar ", 9) == 0) {
      new_calendar(rest, 0, &calendar);
    } else if (strncmp(line, "sheet ", 6) == 0) {
      new_calendar(rest, 1, &calendar);
    } else if (strncmp(line, "networkdays ", 12) == 0) {
      DaykitDateSerial start;
      int64_t end, count = 0;
      int status;
      read_pair(rest, &start, &end);
      status = daykit_networkdays(calendar, start, (DaykitDateSerial)end, &count);
      if (status == 0) {
        printf("0 %" PRId64 "\n", count);
      } else {
        printf("%d\n", status);
      }
    } else if (strncmp(line, "workday ", 8) == 0) {
      DaykitDateSerial start, result = 0;
      int64_t days;
      int status;
      read_pair(rest, &start, &days);
      status = daykit_workday(calendar, start, days, &result);
      if (status == 0) {
        printf("0 %" PRId32 "\n", result);
      } else {
        printf("%d\n", status);
      }
    } else if (strncmp(line, "weekmask ", 9) == 0) {
      uint8_t mask[7];
      int status;
      rest[strcspn(rest, "\n")] = '\0';
      status = daykit_busday_parse_weekmask(rest, mask);
      if (status == DAYKIT_BUSDAY_OK) {
        printf("0 %d%d%d%d%d%d%d\n", mask[0], mask[1], mask[2], mask[3], mask[4], mask[5], mask[6]);
      } else {
        printf("%d\n", status);
      }
    } else if (strncmp(line, "is ", 3) == 0) {
      uint8_t answer = 2;
      const int status =
          daykit_is_busday(calendar, (DaykitDateSerial)strtol(rest, NULL, 10), &answer);
      printf(status == 0 ? "0 %d\n" : "%d\n", status == 0 ? answer : status);
    } else if (strncmp(line, "count ", 6) == 0) {
      char* end;
      const long begin = strtol(rest, &end, 10);
      int64_t count = 0;
      const int status = daykit_busday_count(calendar, (DaykitDateSerial)begin,
                                             (DaykitDateSerial)strtol(end, NULL, 10), &count);
      if (status == 0) {
        printf("0 %" PRId64 "\n", count);
      } else {
        printf("%d\n", status);
      }
    } else if (strncmp(line, "offset ", 7) == 0) {
      char* end;
      char name[64];
      const long day = strtol(rest, &end, 10);
      const int64_t n = (int64_t)strtoll(end, &end, 10);
      DaykitBusdayRoll roll = DAYKIT_ROLL_RAISE;
      DaykitDateSerial result = 0;
      int status;
      if (sscanf(end, "%63s", name) != 1 || daykit_busday_parse_roll(name, &roll) != 0) {
        printf("bad roll\n");
        continue;
      }
      status = daykit_busday_offset(calendar, (DaykitDateSerial)day, n, roll, &result);
      if (status == 0) {
        printf("0 %" PRId32 "\n", result);
      } else {
        printf("%d\n", status);
      }
    } else {
      printf("bad line\n");
    }
  }
  daykit_busday_calendar_free(calendar);
  return 0;
}

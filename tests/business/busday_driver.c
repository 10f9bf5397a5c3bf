/* Answers business-day queries read from standard input, one a line, through
 * the library's C calls, so that a script can compare them with another
 * implementation. Written in C against the public header.
 *
 *   calendar MASK H...   a new calendar: MASK seven 0/1 digits, H holidays
 *   weekmask TEXT        parses TEXT (the rest of the line)
 *   is DAY
 *   count BEGIN END
 *   offset DAY N ROLL    ROLL by name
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

static void new_calendar(char* rest, DaykitBusdayCalendar** calendar) {
  uint8_t mask[7];
  size_t count = 0;
  char* token = strtok(rest, " \n");
  int i;
  int status;
  for (i = 0; i < 7; ++i) mask[i] = token != NULL && token[i] == '1';
  while ((token = strtok(NULL, " \n")) != NULL && count < kMaxHolidays) {
    holidays[count++] = (DaykitDateSerial)strtol(token, NULL, 10);
  }
  daykit_busday_calendar_free(*calendar);
  *calendar = NULL;
  status = daykit_busday_calendar_new(mask, holidays, count, calendar);
  printf("%d\n", status);
}

int main(void) {
  static char line[1 << 20];
  DaykitBusdayCalendar* calendar = NULL;
  while (fgets(line, sizeof line, stdin) != NULL) {
    char* space = strchr(line, ' ');
    char* rest = space != NULL ? space + 1 : line + strlen(line);
    if (strncmp(line, "calendar ", 9) == 0) {
      new_calendar(rest, &calendar);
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

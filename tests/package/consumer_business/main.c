/* A host written in C of the installed business calendars, built through
 * pkg-config. Exits 0 when January 2024 without New Year's Day counts 22
 * business days. */
#include <daykit_business.h>
#include <stdio.h>

int main(void) {
  const DaykitDateSerial new_year = 81453;
  uint8_t weekmask[7];
  DaykitBusdayCalendar* calendar = NULL;
  int64_t count = 0;
  int ok = daykit_busday_parse_weekmask("1111100", weekmask) == DAYKIT_BUSDAY_OK &&
           daykit_busday_calendar_new(weekmask, &new_year, 1, &calendar) == DAYKIT_BUSDAY_OK &&
           daykit_busday_count(calendar, new_year, new_year + 31, &count) == DAYKIT_BUSDAY_OK &&
           count == 22;
  daykit_busday_calendar_free(calendar);
  printf("%d\n", (int)count);
  return ok ? 0 : 1;
}

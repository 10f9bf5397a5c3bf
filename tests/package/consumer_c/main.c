/* A host written in C, built against the installed 32-bit edition through
 * pkg-config. Exits 0 when the library answers as documented in daykit.h. */
#include <daykit.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  DaykitText date = CADATE(81457, 0);
  DaykitText day = DOW(70133, "", 0);
  int32_t day_of_year = SinceBOY(81457, 0);
  int32_t hours = ConvHours(1030);
  int ok = strcmp(date.text, "5-Jan-2024 ") == 0 && strcmp(day.text, "Sunday   ") == 0 &&
           day_of_year == 5 && hours == 1050;
  printf("[%s] [%s] %d %d\n", date.text, day.text, (int)day_of_year, (int)hours);
  return ok ? 0 : 1;
}

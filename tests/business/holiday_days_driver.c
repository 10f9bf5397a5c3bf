/* The holiday-file reader from C: reads FILE and prints its holidays from
 * FIRST to LAST (day numbers), one a line, or the status and the reason.
 *   holiday_days_driver FILE FIRST LAST [FIRST LAST ...]
 * Each span prints "days N" and its days; a refused file prints "refused S"
 * and the reason; a span that fails prints "status S". Exit 0 unless the
 * arguments are wrong. */
#include <stdio.h>
#include <stdlib.h>

#include "daykit_business.h"

int main(int argc, char** argv) {
  DaykitHolidayFile* file = NULL;
  int status;
  int k;
  if (argc < 4 || argc % 2 != 0) {
    fprintf(stderr, "usage: %s FILE FIRST LAST [FIRST LAST ...]\n", argv[0]);
    return 2;
  }
  status = daykit_holiday_file_read(argv[1], &file);
  if (status != DAYKIT_BUSDAY_OK) {
    printf("refused %d\n%s\n", status, daykit_holiday_file_reason(file));
    daykit_holiday_file_free(file);
    return 0;
  }
  for (k = 2; k + 1 < argc; k += 2) {
    const DaykitDateSerial first = (DaykitDateSerial)strtol(argv[k], NULL, 10);
    const DaykitDateSerial last = (DaykitDateSerial)strtol(argv[k + 1], NULL, 10);
    size_t count = 0, written = 0, i;
    DaykitDateSerial* days;
    status = daykit_holiday_file_days(file, first, last, NULL, 0, &count);
    if (status != DAYKIT_BUSDAY_OK) {
      printf("status %d\n", status);
      continue;
    }
    days = (DaykitDateSerial*)malloc((count > 0 ? count : 1) * sizeof *days);
    if (days == NULL) return 3;
    /* One short of the count is refused and writes nothing. */
    if (count > 0 && daykit_holiday_file_days(file, first, last, days, count - 1, &written) !=
                         DAYKIT_BUSDAY_SHORT_BUFFER) {
      printf("short buffer not refused\n");
    }
    status = daykit_holiday_file_days(file, first, last, days, count, &written);
    printf("days %lu\n", (unsigned long)written);
    for (i = 0; status == DAYKIT_BUSDAY_OK && i < written; ++i) printf("%ld\n", (long)days[i]);
    free(days);
  }
  daykit_holiday_file_free(file);
  return 0;
}

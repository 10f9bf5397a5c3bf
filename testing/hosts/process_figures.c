/* Reads the calling process's own entries under Linux's /proc, so both figures cover every thread
   and library in it. */
#define _POSIX_C_SOURCE 200809L
#include "process_figures.h"

#include <dirent.h>
#include <stdio.h>

long resident_kb(void) {
  long pages = 0, resident = 0;
  FILE* f = fopen("/proc/self/statm", "r");
  if (f == NULL) return -1;
  if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
  fclose(f);
  /* statm counts pages, taken here as 4 KB each: 2500 give 10000. */
  return resident * 4;
}

int open_fds(void) {
  int count = 0;
  DIR* d = opendir("/proc/self/fd");
  if (d == NULL) return -1;
  struct dirent* e;
  while ((e = readdir(d)) != NULL)
    if (e->d_name[0] != '.') count++;
  closedir(d);
  return count - 1; /* the directory's own descriptor */
}

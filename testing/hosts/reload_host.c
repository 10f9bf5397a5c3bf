/* A host that loads a shipped edition around each use, as hosts with add-ins
 * do: dlopen, one popup (closed with Escape by a watcher once drawn), dlclose,
 * over and over.
 *
 *   reload_host LIBRARY EDITION CYCLES WHAT
 *
 * WHAT is cal, calc, or none (load and unload only). Prints, after the first
 * cycle, every hundredth and the last, "cycle K RSS_KB FDS"; then "peak
 * RSS_KB FDS": the most seen after any cycle but the first. Status 0 when every
 * load, popup and unload worked. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "daykit.h"
#include "process_figures.h"
#include "x_closer.h"

/* One cycle; 0 when it worked. */
static int cycle(const char* library_path, int edition, const char* what) {
  void* library = dlopen(library_path, RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "reload_host: %s\n", dlerror());
    return 1;
  }
  int status = 0;
  if (strcmp(what, "cal") == 0) {
    DaykitCCalendarFn calendar;
    void* entry = daykit_bind_ordinal(library, 12, edition);
    memcpy(&calendar, &entry, sizeof entry);
    status = entry == NULL || calendar(70133) != 70133;
  } else if (strcmp(what, "calc") == 0) {
    DaykitCalculatorFn calculator;
    void* entry = daykit_bind_ordinal(library, 13, edition);
    memcpy(&calculator, &entry, sizeof entry);
    status = entry == NULL || calculator(0.0) != 0.0;
  }
  if (dlclose(library) != 0) status = 1;
  return status;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: reload_host LIBRARY EDITION CYCLES WHAT\n");
    return 2;
  }
  const int edition = atoi(argv[2]);
  const int cycles = atoi(argv[3]);
  const char* what = argv[4];
  const int popups = strcmp(what, "none") != 0;
  static Closer closer;
  if (cycles < 1 || cycles > CLOSER_MAX_WINDOWS) return 2;
  closer.windows = cycles;
  if (popups && closer_start(&closer) != 0) {
    fprintf(stderr, "reload_host: no display for the watcher\n");
    return 4;
  }
  setvbuf(stdout, NULL, _IOLBF, 0);
  long peak_rss = 0;
  int peak_fds = 0;
  for (int k = 1; k <= cycles; ++k) {
    if (cycle(argv[1], edition, what) != 0) return 3;
    const long rss = resident_kb();
    const int fds = open_fds();
    if (k > 1 && rss > peak_rss) peak_rss = rss;
    if (k > 1 && fds > peak_fds) peak_fds = fds;
    if (k == 1 || k % 100 == 0 || k == cycles) printf("cycle %d %ld %d\n", k, rss, fds);
  }
  if (popups) {
    closer_join(&closer);
    if (closer.failed || closer.seen != cycles) return 5;
  }
  printf("peak %ld %d\n", peak_rss, peak_fds);
  return 0;
}

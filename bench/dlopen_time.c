/* How long a host waits for dlopen of a library: each of N cycles loads it
 * with RTLD_NOW and unloads it again, timing the dlopen alone.
 *   dlopen_time LIBRARY N    prints "median_ms p10_ms p90_ms" */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int ascending(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  const int n = argc == 3 ? atoi(argv[2]) : 0;
  if (n < 1) {
    fprintf(stderr, "usage: dlopen_time LIBRARY N\n");
    return 2;
  }
  double* times = malloc(sizeof *times * (size_t)n);
  if (times == NULL) return 2;
  for (int k = 0; k < n; ++k) {
    const double start = now_ms();
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    times[k] = now_ms() - start;
    if (library == NULL || dlclose(library) != 0) {
      fprintf(stderr, "dlopen_time: %s\n", dlerror());
      return 1;
    }
  }
  qsort(times, (size_t)n, sizeof *times, ascending);
  printf("%.4f %.4f %.4f\n", times[n / 2], times[n / 10], times[n - 1 - n / 10]);
  free(times);
  return 0;
}

/* A host program for the end-to-end tests: loads a shipped edition with
 * dlopen and runs its popups as a host would, printing each result on its own
 * line of standard output. Everything the library might print would show up
 * there or on standard error, which the tests expect to be empty.
 *
 *   popup_host LIBRARY EDITION STEP...
 *
 * Steps, run in order:
 *   cal:SERIAL      CCalendar(SERIAL), prints "cal RESULT"
 *   calc            Calculator(0), prints "calc RESULT" (%.17g)
 *   pause           prints "paused" and waits for a line on standard input
 *   cycles:N:WHAT   N popups (WHAT is cal or calc) that a watcher closes with
 *                   Escape once drawn; prints "cycle K RSS_KB FDS" after the
 *                   first, the tenth and the last
 *   nested:WHAT     while a calendar is open, another thread calls WHAT (cal
 *                   or calc); prints "nested RESULT", then the calendar's
 *   timed:N:WHAT    like cycles, printing for each popup "timed K FRAME_MS
 *                   RETURN_MS": from the call to the first drawn frame,
 *                   and from Escape to the return; then "rss RSS_KB"
 *   fork            forks a child that opens a calendar (SERIAL 70133), which
 *                   must return at once, then ends with exit(); prints
 *                   "forked STATUS": 0 when the calendar gave 70133
 *   both:EDITION:LIBRARY
 *                   loads the other edition LIBRARY; a thread waits for a
 *                   line on standard input, then opens its calculator
 *                   ("other calc RESULT") while this thread's calendar
 *                   (SERIAL 70133, "cal RESULT") is open
 *   sigpipe         while a calendar is open, its thread gets a SIGPIPE, as a
 *                   write to a server just gone raises; prints "cal RESULT"
 *   unload          unloads the libraries
 *   xerror          makes an X error on a connection of the host's own;
 *                   prints "xerror N": the calls of the host's handler
 *   meanwhile:KIND:LOG
 *                   while the first popup of the process (a calendar, SERIAL
 *                   70133) starts, a thread of the host does KIND on its
 *                   standard error: at once when it sees descriptor 2 change,
 *                   or once the window is drawn. line: writes "Fontconfig line
 *                   of the host's own" at every change and at the end; child: starts a child that
 * writes "child line" to its standard error 0.3 s later, and waits for it; dup2: puts the file LOG
 * on descriptor 2, writes "after dup2" and prints "dup2 undone" should descriptor 2 change again
 * before the window is drawn; abort: writes "last words" and aborts. Then writes "after popup" to
 * descriptor 2 and prints "meanwhile KIND cal RESULT ACTS", ACTS the times KIND was done closed:FD
 * closes descriptor FD (0, 1 or 2) for the rest of the run, as a service started with it closed;
 * with 1, the results go on through a copy of the old standard output fd:FD           prints "fd FD
 * open" or "fd FD closed" write:FD        writes a line to descriptor FD, as the host's own
 *                   messages would go, whatever it is now
 *   during:FD       closes descriptor FD as closed:FD does (once the thread
 *                   that closes the popup has its connection), then opens a
 *                   file and forks a child just before a calendar (SERIAL
 *                   70133) and, from that thread, while it is open; prints
 *                   "during FD FD OPEN OPEN": the descriptors open() gave,
 *                   before and while, and how many of 0-2 the children had
 *                   open, then "cal RESULT"
 *   window:TITLE    maps a 400 x 300 top-level window of the host's own
 *                   (_NET_WM_PID set) on a connection it keeps, waits until
 *                   it is mapped and, under a window manager, active; prints
 *                   "window TITLE" */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "daykit.h"
#include "process_figures.h"
#include "x_closer.h"

static DaykitCCalendarFn calendar;
static DaykitCalculatorFn calculator;
static char nested_what[8];
static char nested_result[64];
static DaykitCalculatorFn other_calculator;
static int host_errors;
static int forked_child;

/* Read by the leak checker at exit. A forked child has no copy of the
 * library's clipboard thread, and what that thread's stack held (its own
 * connection and text) reads as leaked there. */
__attribute__((visibility("default"))) int __lsan_is_turned_off(void);
int __lsan_is_turned_off(void) {
  return forked_child;
}

static int quiet_error(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  host_errors++;
  return 0;
}

static pthread_t popup_thread;

static void send_broken_pipe(void* context) {
  (void)context;
  pthread_kill(popup_thread, SIGPIPE);
}

static void* run_other_calculator(void* argument) {
  (void)argument;
  char line[256];
  if (fgets(line, sizeof line, stdin) == NULL) return NULL;
  printf("other calc %.17g\n", other_calculator(0.0));
  return NULL;
}

/* A request on a window that does not exist, on a connection of our own. */
static int provoke_x_error(void) {
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) return -1;
  host_errors = 0;
  XMapWindow(d, (Window)0x1fffffff);
  XSync(d, False);
  int seen = host_errors;
  XCloseDisplay(d);
  return seen;
}

static const char* meanwhile_kind;
static const char* meanwhile_log;
static atomic_int popup_drawn;

static void note_drawn(void* context) {
  (void)context;
  atomic_store(&popup_drawn, 1);
}

static void write_line(const char* line) {
  if (write(2, line, strlen(line)) < 0) {
    /* nowhere to report it */
  }
}

static int meanwhile_acts;

/* Waits until descriptor 2 is another file than `seen`, or the popup is
 * drawn; true for the former. */
static int await_change(struct stat* seen) {
  struct stat now;
  while (!atomic_load(&popup_drawn)) {
    if (fstat(2, &now) != 0 || now.st_ino != seen->st_ino || now.st_dev != seen->st_dev) {
      *seen = now;
      return 1;
    }
    sched_yield();
  }
  return 0;
}

static void* act_meanwhile(void* argument) {
  (void)argument;
  struct stat seen;
  if (fstat(2, &seen) != 0) return NULL;
  /* A line at every change seen, and one at the end. */
  if (strcmp(meanwhile_kind, "line") == 0) {
    int changed;
    do {
      changed = await_change(&seen);
      write_line("Fontconfig line of the host's own\n");
      ++meanwhile_acts;
    } while (changed);
    return NULL;
  }
  await_change(&seen);
  ++meanwhile_acts;
  if (strcmp(meanwhile_kind, "child") == 0) {
    extern char** environ;
    char* child_argv[] = {"sh", "-c", "sleep 0.3; echo child line >&2", NULL};
    pid_t child;
    int status;
    if (posix_spawn(&child, "/bin/sh", NULL, NULL, child_argv, environ) == 0)
      waitpid(child, &status, 0);
  } else if (strcmp(meanwhile_kind, "dup2") == 0) {
    int log = open(meanwhile_log, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log < 0 || dup2(log, 2) != 2) return NULL;
    close(log);
    write_line("after dup2\n");
    /* Anyone who moves descriptor 2 from here on undoes the host's own. */
    if (fstat(2, &seen) == 0 && await_change(&seen)) printf("dup2 undone\n");
  } else if (strcmp(meanwhile_kind, "abort") == 0) {
    write_line("last words\n");
    abort();
  }
  return NULL;
}

static void* sleep_to_the_end(void* argument) {
  (void)argument;
  for (;;) pause();
  return NULL;
}

static void nap_ms(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, NULL);
}

/* The window a property of the root names, None without one. */
static Window root_names(Display* d, const char* property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = NULL;
  Window named = None;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, property, False), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
      type == XA_WINDOW && count == 1)
    named = (Window)((unsigned long*)data)[0];
  if (data != NULL) XFree(data);
  return named;
}

static int open_host_window(const char* title) {
  static Display* d;
  if (d == NULL) d = XOpenDisplay(NULL);
  if (d == NULL) return -1;
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 300, 200, 400, 300, 0, 0,
                                 WhitePixel(d, DefaultScreen(d)));
  XStoreName(d, w, title);
  unsigned long pid = (unsigned long)getpid();
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  (unsigned char*)&pid, 1);
  XSelectInput(d, w, StructureNotifyMask);
  XMapWindow(d, w);
  XFlush(d);
  int mapped = 0;
  for (int waited = 0; waited < 10000; waited += 20) {
    XEvent e;
    while (XCheckTypedWindowEvent(d, w, MapNotify, &e)) mapped = 1;
    /* A window manager says so once it has given the window the focus. */
    int managed = root_names(d, "_NET_SUPPORTING_WM_CHECK") != None;
    if (mapped && (!managed || root_names(d, "_NET_ACTIVE_WINDOW") == w)) return 0;
    nap_ms(20);
  }
  return -1;
}

/* What the host's own open() and fork() meet: the descriptor open() gives,
 * and how many of 0-2 a child has open. */
typedef struct Descriptors {
  int opened;
  int child_open;
} Descriptors;

static Descriptors descriptors_met(void) {
  Descriptors met = {open("/dev/null", O_RDONLY), -1};
  if (met.opened >= 0) close(met.opened);
  pid_t child = fork();
  if (child == 0) {
    int open_low = 0;
    for (int fd = 0; fd < 3; ++fd) open_low += fcntl(fd, F_GETFD) >= 0;
    _exit(open_low);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    met.child_open = WEXITSTATUS(status);
  return met;
}

static Descriptors met_before;
static Descriptors met_during;

/* What the popup opens only for a moment (a font file as it draws) may take a
 * free one of 0-2 just then; a placeholder kept for the popup's life is met at
 * every try. */
static void meet_descriptors(void* context) {
  (void)context;
  for (int tries = 0; tries < 50; ++tries) {
    met_during = descriptors_met();
    if (met_during.opened == met_before.opened && met_during.child_open == met_before.child_open)
      return;
    nanosleep(&(struct timespec){0, 20000000}, NULL);
  }
}

/* Closes descriptor fd for the rest of the run; with 1, the results go on
 * through a copy of the old standard output. */
static int close_for_run(int fd) {
  if (fd == 1) {
    fflush(stdout);
    FILE* copy = fdopen(fcntl(1, F_DUPFD_CLOEXEC, 3), "w");
    if (copy == NULL) return -1;
    setvbuf(copy, NULL, _IOLBF, 0);
    stdout = copy;
  }
  return close(fd);
}

static void run_popup(const char* what, DateSerial start) {
  if (strcmp(what, "cal") == 0)
    calendar(start);
  else
    calculator(0.0);
}

static void call_nested(void* context) {
  (void)context;
  if (strcmp(nested_what, "cal") == 0)
    snprintf(nested_result, sizeof nested_result, "%ld", (long)calendar(70133));
  else
    snprintf(nested_result, sizeof nested_result, "%.17g", calculator(0.0));
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: popup_host LIBRARY EDITION STEP...\n");
    return 2;
  }
  /* A host's own Xlib error handler, as a GUI host would have. */
  XSetErrorHandler(quiet_error);
  int edition = atoi(argv[2]);
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  void* other_library = NULL;
  if (library == NULL) {
    fprintf(stderr, "popup_host: %s\n", dlerror());
    return 2;
  }
  /* Function pointers from dlsym's object pointers, as POSIX allows. */
  void* entry = daykit_bind_ordinal(library, 12, edition);
  memcpy(&calendar, &entry, sizeof entry);
  entry = daykit_bind_ordinal(library, 13, edition);
  memcpy(&calculator, &entry, sizeof entry);
  if (calendar == NULL || calculator == NULL) {
    fprintf(stderr, "popup_host: popups not exported\n");
    return 2;
  }
  setvbuf(stdout, NULL, _IOLBF, 0);

  for (int i = 3; i < argc; ++i) {
    const char* step = argv[i];
    if (strncmp(step, "cal:", 4) == 0) {
      printf("cal %ld\n", (long)calendar((DateSerial)atol(step + 4)));
    } else if (strcmp(step, "calc") == 0) {
      printf("calc %.17g\n", calculator(0.0));
    } else if (strcmp(step, "pause") == 0) {
      char line[256];
      printf("paused\n");
      if (fgets(line, sizeof line, stdin) == NULL) return 3;
    } else if (strncmp(step, "cycles:", 7) == 0) {
      int n = atoi(step + 7);
      const char* what = strchr(step + 7, ':');
      static Closer closer;
      closer.windows = n;
      closer.on_drawn = NULL;
      if (what == NULL || n < 1 || n > CLOSER_MAX_WINDOWS || closer_start(&closer) != 0) return 4;
      for (int k = 1; k <= n; ++k) {
        run_popup(what + 1, 70133);
        if (k == 1 || k == 10 || k == n) printf("cycle %d %ld %d\n", k, resident_kb(), open_fds());
      }
      closer_join(&closer);
      if (closer.failed || closer.seen != n) return 5;
    } else if (strncmp(step, "timed:", 6) == 0) {
      int n = atoi(step + 6);
      const char* what = strchr(step + 6, ':');
      static Closer closer;
      static double called[CLOSER_MAX_WINDOWS], returned[CLOSER_MAX_WINDOWS];
      closer.windows = n;
      closer.on_drawn = NULL;
      if (what == NULL || n < 1 || n > CLOSER_MAX_WINDOWS || closer_start(&closer) != 0) return 4;
      for (int k = 0; k < n; ++k) {
        called[k] = closer_now();
        run_popup(what + 1, 70133);
        returned[k] = closer_now();
      }
      closer_join(&closer);
      if (closer.failed || closer.seen != n) return 5;
      for (int k = 0; k < n; ++k)
        printf("timed %d %.3f %.3f\n", k + 1, (closer.drawn[k] - called[k]) * 1e3,
               (returned[k] - closer.escape_sent[k]) * 1e3);
      printf("rss %ld\n", resident_kb());
    } else if (strncmp(step, "nested:", 7) == 0) {
      static Closer closer;
      snprintf(nested_what, sizeof nested_what, "%s", step + 7);
      closer.windows = 1;
      closer.on_drawn = call_nested;
      if (closer_start(&closer) != 0) return 4;
      DateSerial result = calendar(70133);
      closer_join(&closer);
      printf("nested %s\ncal %ld\n", nested_result, (long)result);
    } else if (strncmp(step, "during:", 7) == 0) {
      static Closer closer;
      closer.windows = 1;
      closer.on_drawn = meet_descriptors;
      if (closer_start(&closer) != 0 || close_for_run(atoi(step + 7)) != 0) return 4;
      Descriptors before = descriptors_met();
      met_before = before;
      DateSerial result = calendar(70133);
      closer_join(&closer);
      printf("during %d %d %d %d\ncal %ld\n", before.opened, met_during.opened, before.child_open,
             met_during.child_open, (long)result);
    } else if (strcmp(step, "fork") == 0) {
      pid_t child = fork();
      if (child == 0) {
        forked_child = 1;
        exit(calendar(70133) == 70133 ? 0 : 1);
      }
      int status = -1;
      if (child < 0 || waitpid(child, &status, 0) != child) return 7;
      printf("forked %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    } else if (strncmp(step, "both:", 5) == 0) {
      const char* path = strchr(step + 5, ':');
      if (path == NULL || other_library != NULL) return 8;
      other_library = dlopen(path + 1, RTLD_NOW | RTLD_LOCAL);
      if (other_library == NULL) return 8;
      entry = daykit_bind_ordinal(other_library, 13, atoi(step + 5));
      memcpy(&other_calculator, &entry, sizeof entry);
      pthread_t thread;
      if (other_calculator == NULL ||
          pthread_create(&thread, NULL, run_other_calculator, NULL) != 0)
        return 8;
      printf("cal %ld\n", (long)calendar(70133));
      pthread_join(thread, NULL);
    } else if (strcmp(step, "sigpipe") == 0) {
      static Closer closer;
      closer.windows = 1;
      closer.on_drawn = send_broken_pipe;
      popup_thread = pthread_self();
      if (closer_start(&closer) != 0) return 4;
      DateSerial result = calendar(70133);
      closer_join(&closer);
      printf("cal %ld\n", (long)result);
    } else if (strcmp(step, "unload") == 0) {
      if (dlclose(library) != 0 || (other_library != NULL && dlclose(other_library) != 0)) return 6;
      library = other_library = NULL;
    } else if (strncmp(step, "window:", 7) == 0) {
      if (open_host_window(step + 7) != 0) return 9;
      printf("window %s\n", step + 7);
    } else if (strncmp(step, "meanwhile:", 10) == 0) {
      static char kind[16];
      static Closer closer;
      const char* log = strchr(step + 10, ':');
      pthread_t thread;
      if (log == NULL || (size_t)(log - step - 10) >= sizeof kind) return 11;
      memcpy(kind, step + 10, (size_t)(log - step - 10));
      meanwhile_kind = kind;
      meanwhile_log = log + 1;
      closer.windows = 1;
      closer.on_drawn = note_drawn;
      if (closer_start(&closer) != 0 || pthread_create(&thread, NULL, act_meanwhile, NULL) != 0)
        return 11;
      DateSerial result = calendar(70133);
      closer_join(&closer);
      pthread_join(thread, NULL);
      write_line("after popup\n");
      printf("meanwhile %s cal %ld %d\n", kind, (long)result, meanwhile_acts);
    } else if (strcmp(step, "thread") == 0) {
      pthread_t thread;
      if (pthread_create(&thread, NULL, sleep_to_the_end, NULL) != 0) return 12;
      pthread_detach(thread);
    } else if (strncmp(step, "closed:", 7) == 0) {
      if (close_for_run(atoi(step + 7)) != 0) return 10;
    } else if (strncmp(step, "fd:", 3) == 0) {
      int fd = atoi(step + 3);
      printf("fd %d %s\n", fd, fcntl(fd, F_GETFD) >= 0 ? "open" : "closed");
    } else if (strncmp(step, "write:", 6) == 0) {
      static const char line[] = "popup_host: a line of the host's own\n";
      if (write(atoi(step + 6), line, sizeof line - 1) < 0) {
        /* a closed descriptor: nothing to do */
      }
    } else if (strcmp(step, "xerror") == 0) {
      printf("xerror %d\n", provoke_x_error());
    } else {
      fprintf(stderr, "popup_host: unknown step %s\n", step);
      return 2;
    }
  }
  /* Unloading must not take the host down, nor the popup module, which stays
   * with its clipboard thread and toolkit state, checked for leaks at exit. */
  if (library != NULL && dlclose(library) != 0) return 6;
  return 0;
}

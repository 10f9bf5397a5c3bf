// Runs a watcher thread over one process-wide X connection. closer_start resets the counters and
// starts run, which takes each window mapped under the root, polls its centre pixel, calls the
// hook and sends Escape; closer_join waits for that thread. The connection is opened once and kept
// for later runs, so a run must be joined before the next one starts.
#define _POSIX_C_SOURCE 200809L
#include "x_closer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <time.h>

// Failure bounds only: a loaded machine may take seconds to map a window.
enum { kWaitMilliseconds = 30000, kDrawMilliseconds = 3000 };

static Display* closer_display;

double closer_now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// Xlib's default handler ends the process, and a popup may vanish between its MapNotify and a
// request on it.
static int ignore_error(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

/* The next event within the bound; 0 on time-out. */
static int next_event(Display* d, XEvent* event, int milliseconds) {
  // Events may already sit in Xlib's queue, where poll on the socket would not see them, so
  // XPending is asked first.
  while (!XPending(d)) {
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    if (poll(&p, 1, milliseconds) <= 0) return 0;
  }
  XNextEvent(d, event);
  return 1;
}

/* True once the window shows something other than black at its centre. */
static int drawn(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
  XImage* image = XGetImage(d, w, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
  if (image == NULL) return 0;
  unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel != 0;
}

static void send_escape(Display* d, Window w) {
  XKeyEvent key = {0};
  key.display = d;
  key.window = w;
  key.root = DefaultRootWindow(d);
  key.subwindow = None;
  key.time = CurrentTime;
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(d, XK_Escape);
  key.type = KeyPress;
  XSendEvent(d, w, True, KeyPressMask, (XEvent*)&key);
  key.type = KeyRelease;
  XSendEvent(d, w, True, KeyReleaseMask, (XEvent*)&key);
  XFlush(d);
}

static void* run(void* argument) {
  Closer* closer = argument;
  Display* d = closer_display;
  while (closer->seen < closer->windows && closer->seen < CLOSER_MAX_WINDOWS) {
    XEvent event;
    if (!next_event(d, &event, kWaitMilliseconds)) {
      closer->failed = 1;
      break;
    }
    if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(d)) continue;
    Window w = event.xmap.window;
    closer->mapped[closer->seen] = closer_now();
    double deadline = closer_now() + kDrawMilliseconds / 1000.0;
    // Each turn waits for the server's reply. After 3 s the loop gives up, so a popup that stays
    // black still gets its Escape.
    while (!drawn(d, w) && closer_now() < deadline) {
    }
    closer->drawn[closer->seen] = closer_now();
    if (closer->on_drawn != NULL) closer->on_drawn(closer->context);
    closer->escape_sent[closer->seen] = closer_now();
    send_escape(d, w);
    // Counted last, because seen is also the index of this window's three times.
    closer->seen++;
  }
  return NULL;
}

int closer_start(Closer* closer) {
  closer->seen = 0;
  closer->failed = 0;
  if (closer_display == NULL) {
    closer_display = XOpenDisplay(NULL);
    if (closer_display == NULL) return -1;
    XSetErrorHandler(ignore_error);
    XSelectInput(closer_display, DefaultRootWindow(closer_display), SubstructureNotifyMask);
    // The server must have the selection before the caller opens a popup, or its MapNotify could
    // be missed.
    XSync(closer_display, False);
  }
  return pthread_create(&closer->thread, NULL, run, closer);
}

void closer_join(Closer* closer) {
  pthread_join(closer->thread, NULL);
}

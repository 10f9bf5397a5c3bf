/* A helper thread with its own X connection that watches a host's popups from
 * outside: it notes when each new top-level window is mapped and when its
 * centre first shows a colour, optionally runs a hook, then sends it Escape. Used
 * by the GUI tests' host and by the popup benchmark. */
#ifndef DAYKIT_X_CLOSER_H
#define DAYKIT_X_CLOSER_H

#include <pthread.h>

#define CLOSER_MAX_WINDOWS 4096

typedef struct Closer {
  int windows;                     /* how many to close, then the thread ends */
  void (*on_drawn)(void* context); /* run before Escape is sent, or NULL */
  void* context;
  double mapped[CLOSER_MAX_WINDOWS]; /* seconds, monotonic clock */
  double drawn[CLOSER_MAX_WINDOWS];
  double escape_sent[CLOSER_MAX_WINDOWS];
  int seen;   /* windows handled so far */
  int failed; /* no display, or a window never drew */
  pthread_t thread;
} Closer;

double closer_now(void);
/* Opens its connection and starts the thread; 0 on success. */
int closer_start(Closer* closer);
void closer_join(Closer* closer);

#endif

/* What a test host reads of its own process to tell whether repeated popups
 * or loads leave anything behind. */
#ifndef DAYKIT_PROCESS_FIGURES_H
#define DAYKIT_PROCESS_FIGURES_H

/* Resident memory in KB, -1 when it cannot be read. */
long resident_kb(void);
/* Open file descriptors, -1 when they cannot be counted. */
int open_fds(void);

#endif

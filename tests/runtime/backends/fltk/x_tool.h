/* The opening the small X tools of the GUI tests share: the argument count,
 * the display, and the window id in argv[1] (decimal, or hex after 0x). */
#ifndef DAYKIT_X_TOOL_H
#define DAYKIT_X_TOOL_H

#include <X11/Xlib.h>

typedef struct XTool {
  Display* display;
  Window window;
} XTool;

/* 0 when `tool` is ready, else the tool's exit status: 2 after printing
 * `usage` when argc is not `argument_count` + 1, 3 without a display. */
int x_tool_open(int argc, char** argv, int argument_count, const char* usage, XTool* tool);

#endif

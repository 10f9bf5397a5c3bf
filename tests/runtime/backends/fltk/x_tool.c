/*
 * Checks the argument count first, so a usage error needs no display.
 */
#include "x_tool.h"

#include <stdio.h>
#include <stdlib.h>

int x_tool_open(int argc, char** argv, int argument_count, const char* usage, XTool* tool) {
  if (argc != argument_count + 1) {
    fprintf(stderr, "usage: %s\n", usage);
    return 2;
  }
  tool->display = XOpenDisplay(NULL);
  if (tool->display == NULL) return 3;
  /* Base 0 goes by the prefix: 0x1f gives 31. */
  tool->window = (Window)strtoul(argv[1], NULL, 0);
  return 0;
}

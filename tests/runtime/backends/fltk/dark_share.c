/* Prints the share of a window's pixels that are dark (luminance below half),
 * whatever the visual: pixel values are looked up in the window's colormap.
 * Texts drawn as glyphs darken a small share of their controls; texts drawn
 * as solid boxes, a large one.
 *
 *   dark_share WINDOW_ID */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>

#include "x_tool.h"

int main(int argc, char** argv) {
  XTool tool;
  int failed = x_tool_open(argc, argv, 1, "dark_share WINDOW_ID", &tool);
  if (failed) return failed;
  Display* d = tool.display;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, tool.window, &a)) return 4;
  XImage* image =
      XGetImage(d, tool.window, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  if (image == NULL) return 5;
  long dark = 0, total = (long)a.width * a.height;
  XColor colour;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      colour.pixel = XGetPixel(image, x, y);
      XQueryColor(d, a.colormap, &colour);
      /* Rec. 601 luminance, of 65535 per channel. */
      double luminance = 0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue;
      if (luminance < 32768) dark++;
    }
  printf("%.4f\n", (double)dark / (double)total);
  XDestroyImage(image);
  XCloseDisplay(d);
  return 0;
}

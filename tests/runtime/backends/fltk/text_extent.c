/* Where a text is drawn inside a rectangle of a window, and how well it reads:
 * prints the first and last columns (from the rectangle's left) holding a
 * pixel other than the rectangle's commonest colour, taken as its background,
 * then the best contrast ratio of any such pixel against it (1 when there is
 * none), and last that background as RRGGBB. Pixel values are looked up in
 * the window's colormap.
 *
 *   text_extent WINDOW_ID X Y W H */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "x_tool.h"

static double Linear(unsigned short channel) {
  double c = channel / 65535.0;
  return c <= 0.04045 ? c / 12.92 : pow((c + 0.055) / 1.055, 2.4);
}

static double Luminance(Display* d, Colormap map, unsigned long pixel) {
  XColor colour;
  colour.pixel = pixel;
  XQueryColor(d, map, &colour);
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

int main(int argc, char** argv) {
  XTool tool;
  int failed = x_tool_open(argc, argv, 5, "text_extent WINDOW_ID X Y W H", &tool);
  if (failed) return failed;
  int x0 = atoi(argv[2]), y0 = atoi(argv[3]), width = atoi(argv[4]), height = atoi(argv[5]);
  Display* d = tool.display;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, tool.window, &a) || width <= 0 || height <= 0) return 4;
  XImage* image =
      XGetImage(d, tool.window, x0, y0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
  if (image == NULL) return 5;
  /* The commonest pixel value: a majority vote that keeps one candidate. */
  unsigned long background = 0;
  long votes = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      if (votes == 0) background = p;
      votes += p == background ? 1 : -1;
    }
  double base = Luminance(d, a.colormap, background), best = 1;
  int left = -1, right = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      if (p == background) continue;
      double l = Luminance(d, a.colormap, p);
      double ratio = (fmax(l, base) + 0.05) / (fmin(l, base) + 0.05);
      if (ratio > best) best = ratio;
      if (ratio < 1.5) continue; /* smoothing at the glyphs' edges */
      if (left < 0 || x < left) left = x;
      if (x > right) right = x;
    }
  XColor shown;
  shown.pixel = background;
  XQueryColor(d, a.colormap, &shown);
  printf("%d %d %.2f %02x%02x%02x\n", left, right, best, shown.red >> 8, shown.green >> 8,
         shown.blue >> 8);
  XDestroyImage(image);
  XCloseDisplay(d);
  return 0;
}

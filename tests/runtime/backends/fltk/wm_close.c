/* Asks a window to close as a window manager does when its close box is
 * clicked: a WM_DELETE_WINDOW client message.   wm_close WINDOW_ID */
#include <X11/Xlib.h>

#include "x_tool.h"

int main(int argc, char** argv) {
  XTool tool;
  int failed = x_tool_open(argc, argv, 1, "wm_close WINDOW_ID", &tool);
  if (failed) return failed;
  Display* d = tool.display;
  XClientMessageEvent message = {0};
  message.type = ClientMessage;
  message.window = tool.window;
  message.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  message.format = 32;
  message.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  message.data.l[1] = CurrentTime;
  XSendEvent(d, message.window, False, NoEventMask, (XEvent*)&message);
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}

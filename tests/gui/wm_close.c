/* Asks a window to close as a window manager does when its close box is
 * clicked: a WM_DELETE_WINDOW client message.   wm_close WINDOW_ID */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: wm_close WINDOW_ID\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) return 1;
  XClientMessageEvent message = {0};
  message.type = ClientMessage;
  message.window = (Window)strtoul(argv[1], NULL, 0);
  message.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  message.format = 32;
  message.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  message.data.l[1] = CurrentTime;
  XSendEvent(d, message.window, False, NoEventMask, (XEvent*)&message);
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}

// The raw X11 part of the desktop backend, below the toolkit: the display
// connection and its one-popup guard, the clipboard's own connections and
// thread, the probe of a display's server, and the fonts. The toolkit part
// (runtime/backends/fltk) builds and drives the windows over it, and hands
// this part what it needs of it as DisplayHooks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

typedef struct _XDisplay Display;

namespace daykit::runtime {

// x11/display.cpp
bool AcquirePopup();  // false when a popup is already open in the process
void ReleasePopup();
// What the part above (the toolkit) does as our display comes and goes; the
// X11 part calls nothing of it but these.
struct DisplayHooks {
  void (*opened)(Display* display);  // once, when the display opens, before any window
  void (*lost)(int connection);      // the display's socket is dead or about to close
};
// Opens the display on first use, telling `hooks`; false without one. The
// first call's hooks are the ones kept.
bool ConnectDisplay(const DisplayHooks& hooks);
bool DisplayAlive();  // false once the display has died (checks the socket)
bool DisplayLost();   // the same, from the flag alone
void SyncDisplay();   // waits until the server has done our requests
// Silent handlers for our display, chained for others; SIGPIPE held on this thread.
void InstallErrorHandlers();
void RestoreErrorHandlers();

// x11/clipboard.cpp
std::string X11Clipboard();
void SetX11Clipboard(std::string_view text);

// x11/low_descriptors.cpp
// Fills each free one of descriptors 0-2 with /dev/null until the last
// holder releases them, so that what the backend opens meanwhile and keeps
// never becomes the host's standard input, output or error. Held only while
// such a descriptor is made. Nestable, any thread.
void HoldLowDescriptors();
void ReleaseLowDescriptors();

// x11/server_probe.cpp
struct ServerAnswer {
  bool answered = false;  // a server replied on the display within a bound
  bool accepted = false;  // and let us in
  std::string refusal;    // its reason, had it refused us
};
ServerAnswer AskServer(const char* name);  // without authorisation
// Whether the server lets us in and serves us, asked as libxcb and Xlib will
// ask, each step within a bound: the cookie libxcb would choose (none where
// the authority file is not a regular file of bounded size), the whole
// set-up reply as Xlib checks it, the first requests XOpenDisplay() makes.
bool ServerAccepts(const char* name);

// x11/fonts.cpp
void LoadFontConfiguration();               // once per process
void ChooseGlyphDrawing(Display* display);  // core glyphs on colour-mapped visuals
bool WindowFontOpens(Display* display);     // opens the reserve font; false without any font

}  // namespace daykit::runtime

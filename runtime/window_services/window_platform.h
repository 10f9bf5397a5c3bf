// What a window backend (scripted, FLTK, Win32, none) gives the window core:
// native windows built from a parsed description, and their input fed back
// into the core. Every rule of the window services (the event queue and its
// order, alerts, Enter, Space, Esc and mnemonics, the default button, bound
// variables, properties, misuse) lives in the core; a platform only builds,
// shows, pumps and draws.
//
// The table holds plain function pointers over plain data, so that it can
// come from a separately loaded module: nothing here throws, and nothing owned
// by a standard container crosses it. Controls are named by their index in
// the description (labels and frames included); -1 is none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/window_services/keys.h"
#include "runtime/window_services/window_description.h"

namespace daykit::runtime {

struct WindowCore;      // the core's record of a window
struct PlatformWindow;  // a platform's record of its native window

struct TextSpan {
  const char* chars;
  std::size_t size;
};

struct WindowPlatform {
  // Builds the native window of `description` and its controls, hidden.
  // Null when no window can be had (no display, another popup open).
  PlatformWindow* (*build)(WindowCore* core, const WindowDescription* description);
  // Destroys what build made; the core calls it once, from FreeWindow.
  void (*destroy)(PlatformWindow* window);
  // 1: shows the window modal, centred and focused; 0: hides it.
  void (*show)(PlatformWindow* window, int shown);
  // Waits for native events and hands them to the core (QueuePress, QueueKey,
  // QueueClose) until the core has input. 0 when the window will give no more.
  int (*pump)(PlatformWindow* window);
  // 0 once the window can give no more events (display lost, the host's quit).
  int (*alive)(PlatformWindow* window);
  // Shows a text in a control: a caption, a label, a list's only line.
  void (*set_text)(PlatformWindow* window, int index, TextSpan text);
  // Shows the lines of a list control, the last one in view.
  void (*set_lines)(PlatformWindow* window, int index, const TextSpan* lines, int count);
  // Weight (400, 700; 0 keeps the control's own), kFontItalic, kFontUnderline.
  void (*set_font_style)(PlatformWindow* window, int index, int style);
  void (*set_focus)(PlatformWindow* window, int index);
  int (*focus)(PlatformWindow* window);  // the focused control, -1 for none
  // Moves the focus as the platform does for a key the core leaves to it
  // (Tab, the arrows, with Shift or not); does nothing for any other key.
  void (*navigate)(PlatformWindow* window, Key key, bool shift);
  // Reads the clipboard's text once and hands it to take(sink, text).
  void (*clipboard)(void* sink, void (*take)(void* sink, TextSpan text));
  void (*set_clipboard)(TextSpan text);
};

// A platform's clipboard functions over text, as entries of the table.
template <std::string (*Read)()>
void ClipboardReader(void* sink, void (*take)(void* sink, TextSpan text)) {
  const std::string text = Read();
  take(sink, {text.data(), text.size()});
}
template <void (*Write)(std::string_view)>
void ClipboardWriter(TextSpan text) {
  Write({text.chars, text.size});
}

// The platform of the backend linked into this library.
const WindowPlatform& Platform();
// The platform that never has a window (backends/none).
const WindowPlatform& NoWindowPlatform();

// Input from a platform, queued in the order it came.
void QueuePress(WindowCore* core, int control);  // a click on a control, by number
// A key press and its modifiers (kModifierShift, kModifierAlt, kModifierCtrl);
// resolved when its turn comes, against the state earlier input left.
// Key::Unknown is not queued.
void QueueKey(WindowCore* core, Key key, int modifiers);
void QueueClose(WindowCore* core, int code);  // kCloseWindow (the close box) or kCloseDown
bool HasInput(const WindowCore* core);
void DeleteWindowCore(WindowCore* core);

}  // namespace daykit::runtime

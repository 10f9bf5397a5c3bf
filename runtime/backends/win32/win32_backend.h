// The Windows backend's own records, shared by its files. Only the backend
// includes <windows.h>; the popups see runtime/window_services.h alone.
//
// A window is a dialog made from its description as an in-memory dialog
// template, so positions and sizes are the platform's own dialog units of the
// window's font. The popup's event loop is our message loop: keys are looked
// at before the dialog manager sees them (alerted keys, Enter), everything
// else gets the dialog's own handling (Tab, arrows, Space, mnemonics, Esc).
// Threads: a popup runs on its caller's thread; one popup per process.
#pragma once

#include <windows.h>
#undef FindWindow  // the description lookup of window_description.h, not the API

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/window_services/queued_event.h"
#include "runtime/window_services/window_description.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {

// Dialog item identifiers: kFirstItemId + the control's index in the
// description, clear of IDOK and IDCANCEL, which the dialog manager sends for
// Enter and Esc.
inline constexpr int kFirstItemId = 1000;

struct BuiltControl {
  ControlDescription description;
  HWND hwnd = nullptr;
  std::string text;             // the text property as last set or shown
  int binding = -1;             // index of the bound variable it shows, or -1
  HFONT own_font = nullptr;     // the control's font when not the dialog's (owned)
  HFONT styled_font = nullptr;  // the font of the last font style (owned)
  int font_style = 0;           // the last font style applied, 0 for none
  HBRUSH brush = nullptr;       // a box's fill (owned)
  int under = -1;               // index of the box it stands on, or -1
};

struct Window {
  WindowDescription description;
  std::vector<Binding> bindings;
  std::vector<BuiltControl> controls;  // description order
  std::vector<std::uint8_t> dialog_template;
  HWND dialog = nullptr;
  HWND owner = nullptr;  // the host's window, disabled while the popup is open
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;
  int default_button = 0;  // control number pressed by Enter, 0 if none

  std::deque<QueuedEvent> queue;
  QueuedEvent current;
  std::vector<std::pair<int, int>> alerts;  // inclusive ranges of key codes
  bool opened = false;
  bool closed = false;
  bool loops_ended = false;
  bool quit_seen = false;  // the host's WM_QUIT came in; posted again on free
  int quit_code = 0;
};

// Text between the library's single-byte strings and the platform's wide ones
// (the ANSI code page).
std::wstring Wide(std::string_view text);
std::string Narrow(const wchar_t* text, int length);

// dialog_template.cpp
// The dialog template (DLGTEMPLATEEX) of a description: hidden, modal frame,
// caption and system menu, centred; the window's font, or the shell's dialog
// font when it gives none. Boxes and group frames come last so that they lie
// under the controls they surround.
std::vector<std::uint8_t> DialogTemplate(const WindowDescription& description);

// controls.cpp
void AttachControls(Window& window);  // after the dialog exists: handles, fonts, brushes
void ReleaseControls(Window& window);
BuiltControl* ControlByNumber(Window& window, int number);
BuiltControl* ControlByItemId(Window& window, int id);
BuiltControl* ControlByHandle(Window& window, HWND hwnd);
void ShowText(BuiltControl& control, const std::string& text);
void ShowBoundVariables(Window& window);
void ApplyFontStyle(Window& window, BuiltControl& control, int style);
// WM_CTLCOLOR*: the brush to paint a control with, null for the default.
HBRUSH ControlColours(Window& window, HWND control, HDC dc);

// icon.cpp
// An icon resource (as CreateIconFromResourceEx takes it: BITMAPINFOHEADER,
// palette, colour bits, mask) of 4 bits per pixel from an XPM image of at
// most 16 colours, "None" transparent; empty when the image is not of that
// form.
std::vector<std::uint8_t> IconResourceFromXpm(std::string_view xpm);
HICON IconFromXpm(std::string_view xpm, int width, int height);

// events.cpp
INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void QueueEvent(Window& window, const QueuedEvent& event);
// The Windows virtual-key code of a key message (plus kKeyShift with Shift),
// 0 for the modifier keys.
int KeyCodeOf(WPARAM virtual_key, bool shift);

// window.cpp
Window* ActiveWindow();  // the open popup's window, if any

}  // namespace daykit::runtime

// The Windows backend's own records, shared by its files: the platform of
// window_platform.h on Windows. Only the backend includes <windows.h>; the
// popups see runtime/window_services/window_services.h alone.
//
// A window is a dialog made from its description as an in-memory dialog
// template, so positions and sizes are the platform's own dialog units of the
// window's font. The popup's event loop is our message loop: every key press
// for the dialog goes to the window core's queue, which resolves it in its
// turn and hands Tab and the arrows back (Navigate); clicks, the close box and
// the session's end come from the dialog's own handling.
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

#include "runtime/window_services/window_description.h"
#include "runtime/window_services/window_platform.h"

namespace daykit::runtime {

// Dialog item identifiers: kFirstItemId + the control's index in the
// description, clear of IDOK and IDCANCEL, which the dialog manager sends for
// Enter and Esc.
inline constexpr int kFirstItemId = 1000;

struct BuiltControl {
  const ControlDescription* description = nullptr;  // the core's
  HWND hwnd = nullptr;
  HFONT own_font = nullptr;     // the control's font when not the dialog's (owned)
  HFONT styled_font = nullptr;  // the font of the last font style (owned)
  int font_style = 0;           // the last font style applied, 0 for none
  HBRUSH brush = nullptr;       // a box's fill (owned)
  int under = -1;               // index of the box it stands on, or -1
};

struct PlatformWindow {
  WindowCore* core = nullptr;
  const WindowDescription* description = nullptr;  // the core's
  std::vector<BuiltControl> controls;              // description order
  std::vector<std::uint8_t> dialog_template;
  HWND dialog = nullptr;
  HWND owner = nullptr;  // the host's window, disabled while the popup is open
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;
  bool quit_seen = false;  // the host's WM_QUIT came in; posted again on destroy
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
void BuildControls(PlatformWindow& window);  // after the dialog exists: handles, fonts, brushes
void ReleaseControls(PlatformWindow& window);
// WM_SYSCOLORCHANGE: the boxes' brushes again from the new system colours,
// and the window repainted with them.
void RemakeBrushes(PlatformWindow& window);
BuiltControl* ControlByItemId(PlatformWindow& window, int id);
int ControlIndex(const PlatformWindow& window, HWND hwnd);  // -1 for none of ours
void ShowText(BuiltControl& control, const std::string& text);
void ShowLines(BuiltControl& control, const TextSpan* lines, int count);
void ApplyFontStyle(PlatformWindow& window, BuiltControl& control, int style);
// WM_CTLCOLOR*: the brush to paint a control with, null for the default.
HBRUSH ControlColours(PlatformWindow& window, HWND control, HDC dc);

// icon.cpp
// An icon resource (as CreateIconFromResourceEx takes it: BITMAPINFOHEADER,
// palette, colour bits, mask) of 4 bits per pixel from an XPM image of at
// most 16 colours, "None" transparent; empty when the image is not of that
// form.
std::vector<std::uint8_t> IconResourceFromXpm(std::string_view xpm);
HICON IconFromXpm(std::string_view xpm, int width, int height);

// events.cpp
INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The modifier keys (and codes outside 1..254), which the dialog keeps.
bool IsModifierKey(WPARAM virtual_key);
// The key of a virtual-key code; Key::Unknown for one the vocabulary lacks.
Key KeyOfVirtualKey(WPARAM virtual_key);
int PumpMessages(PlatformWindow* window);
void Navigate(PlatformWindow* window, Key key, bool shift);

// window.cpp
// The backend's platform table (win32_platform_factory.cpp hands it out).
const WindowPlatform& Win32Platform();

// clipboard.cpp
std::string ReadClipboard();
void WriteClipboard(std::string_view text);

// window.cpp
PlatformWindow* ActiveWindow();  // the open popup's window, if any

}  // namespace daykit::runtime

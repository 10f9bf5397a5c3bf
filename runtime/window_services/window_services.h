// Window and event services: the one interface the popups use. Their rules
// are kept once, in the window core (window_core.h); a backend (scripted for
// tests, FLTK on X11, Win32 on Windows, none without a GUI) only builds and
// pumps the native window (window_platform.h). Which backend runs is decided
// where the library is linked.
//
// A null WindowHandle is valid everywhere: nothing is shown, NextEvent gives
// kCloseDown and EndTurn reports the loop over. PrepareWindow gives null when
// no window can be had (no display, another popup already open, bindings that
// do not fit the description), so a popup falls through to its defined result.
// After CloseWindow, the events give kCloseDown and the properties are left
// alone; only Alert(w, 0, 0), EndLoops and FreeWindow still apply.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/text.h"
#include "runtime/window_services/keys.h"

namespace daykit::runtime {

struct WindowCore;
using WindowHandle = WindowCore*;

// Event codes.
inline constexpr int kAccepted = 1;     // a control was accepted (clicked, posted)
inline constexpr int kAlertedKey = 16;  // an alerted key was pressed
inline constexpr int kCloseWindow = 513;
inline constexpr int kCloseDown = 514;

// Turn decisions.
enum class Decision : int { Continue = 0, Skip = 1, Leave = -1 };

// Control properties.
inline constexpr int kPropertyText = 0x7C00;
inline constexpr int kPropertyFontStyle = 0x7C13;
inline constexpr int kFontRegular = 400;
inline constexpr int kFontBold = 700;
inline constexpr int kFontItalic = 0x1000;
inline constexpr int kFontUnderline = 0x2000;

// Key codes, as Alert and KeyCode take and give them: KeyCodeOf(key, shift)
// (keys.h). An alerted key matches by its code, whatever Alt and Ctrl;
// AlertedKey gives the stroke itself, modifiers and all.

// The 16-bit edition's list of 25-character lines.
struct LineList {
  std::vector<FixedText<25>> lines;
};
void AppendLine(LineList& list, const FixedText<25>& line);
void ClearLines(LineList& list);

// A popup variable bound to a control that shows a variable: a blank-padded
// text of a fixed width, or a line list. A text is shown without its trailing
// blanks and cut to its control's picture width; a list's lines without theirs.
struct Binding {
  char* chars = nullptr;
  std::size_t width = 0;
  LineList* lines = nullptr;
};

template <std::size_t Width>
Binding Bind(FixedText<Width>& text) {
  return {text.chars, Width, nullptr};
}
inline Binding Bind(LineList& lines) {
  return {nullptr, 0, &lines};
}

// In order of use.
WindowHandle PrepareWindow(std::string_view module, std::string_view window_id,
                           std::initializer_list<Binding> bindings);
void OpenWindow(WindowHandle window);
int NextEvent(WindowHandle window);         // waits for the next event and gives its code
int AcceptedControl(WindowHandle window);   // 0 unless a control was accepted
int EventField(WindowHandle window);        // the control of the event (the focused one for keys)
int KeyCode(WindowHandle window);           // the key of a kAlertedKey event, else 0
KeyStroke AlertedKey(WindowHandle window);  // that key with its modifiers, else {}
// Ends the turn; the window then shows its bound variables. True when the loop
// is over (always after Decision::Leave, never after Continue or Skip alone).
bool EndTurn(WindowHandle window, Decision decision);
void CloseWindow(WindowHandle window);
void EndLoops(WindowHandle window);
void FreeWindow(WindowHandle window);

// Inside the loop.
// Alerts the key codes first..last (either way round); last 0: first alone;
// (0, 0) drops every alert.
void Alert(WindowHandle window, int first, int last);
void Select(WindowHandle window, int control);
// The event comes in a later turn, before any input still queued.
void Post(WindowHandle window, int event, int control);
void SetTextProperty(WindowHandle window, int control, std::string_view text);
std::string TextProperty(WindowHandle window, int control);
void SetFontStyle(WindowHandle window, int control, int style);

std::string Clipboard();
void SetClipboard(std::string_view text);

}  // namespace daykit::runtime

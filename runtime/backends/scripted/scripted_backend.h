// The scripted window backend, for tests: windows that exist only as records,
// driven by a queue of user actions that a test writes beforehand.
//
// A test resets the backend, queues what the user does, calls the popup, and
// then reads what the popup did:
//
//     scripted::Reset();
//     scripted::QueueAccept(48);             // "+ Month"
//     scripted::QueueKey(Key::Left);
//     scripted::QueueClose();                // the close box
//     DateSerial picked = CCalendar(start);
//     const scripted::WindowRecord& w = scripted::LastWindow();
//     w.turns[0].shown[0]                    // the title after the first turn
//     w.controls[20].text                    // "15 " or "" (empty cell)
//     w.calls                                // prepare, open, close, endloops, free
//
// The script is the user's input, taken by the window core one action at a
// time while it has none queued (the rules of window_core.h, as on every
// backend, one event per turn):
// - Events the popup posted (Post) come first, in posting order, each in a turn
//   of its own; only then does the script continue.
// - QueueAccept(n): a click on control n: event 1 with field and accepted n,
//   for any n (also numbers no control has); on a button with the close
//   action event 513 instead, field n, accepted 0. A click gives a button the
//   focus.
// - QueueKey(key, shift): a key press, resolved by the core when its turn
//   comes: event 16 with KeyCode KeyCodeOf(key, shift) (and AlertedKey the
//   stroke, with the Alt and Ctrl of QueueKey(stroke)) and field the focused
//   control when that code is alerted; else the window's own handling: Esc is
//   event 513; Enter presses the default button, or the focused one in a
//   window without one; Space presses the focused button; a letter presses the
//   button it is the mnemonic of. Any other key is dropped (listed in the turn's dropped_keys;
//   this platform moves no focus for Tab or the arrows) and the next action is
//   taken in the same turn.
// - QueueClose(code): that event (513 the close box, 514 close-down).
// - When nothing is queued or posted, the window gets 513 (ran_dry is set). A
//   popup that does not then leave, or that takes more than kMaxTurns turns, is
//   told the loop is over anyway (and an error is recorded), so no test hangs.
//
// Windows are prepared from the library's built-in descriptions. Preparing
// fails (null handle, prepare_error set) when the description is missing or
// the bindings do not match the controls that show a variable, in number and
// kind. Every misuse of a handle (an event after close, a call after free, a
// property of a control that does not exist, a turn ended twice) is listed in
// the window's errors; a clean run leaves it empty. Handles stay valid memory
// until Reset, so a call after free is recorded, not undefined.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/window_services/window_description.h"
#include "runtime/window_services/window_services.h"

namespace daykit::scripted {

using runtime::Decision;

inline constexpr int kMaxTurns = 100000;

// Forgets the script, the clipboard, the hook and every window. Call it first
// in each test; it invalidates every handle.
void Reset();

// The user's actions, taken in this order across all windows (a script can
// span two popup calls).
void QueueAccept(int control);
void QueueKey(runtime::Key key, bool shift = false);
void QueueKey(int key_code);               // a key and its Shift state as one code (KeyCodeOf)
void QueueKey(runtime::KeyStroke stroke);  // a key with any modifiers, Alt and Ctrl too
void QueueClose(int code = runtime::kCloseWindow);

// The clipboard's text as Clipboard() gives it.
void SetClipboardText(std::string_view text);

// Called as each turn begins, before its event is taken, with the number of
// the turn in its window (0 for the first). It may queue actions or set the
// test clock.
void SetTurnHook(std::function<void(int turn)> hook);

struct ControlState {
  runtime::ControlKind kind = runtime::ControlKind::Button;
  std::string text;    // what the control shows: its caption, a text written, a bound value
  int font_style = 0;  // 0 until SetFontStyle writes one
  int text_writes = 0;
  int style_writes = 0;
};

struct PropertyWrite {
  int control = 0;
  int property = 0;  // runtime::kPropertyText or runtime::kPropertyFontStyle
  std::string text;  // for text
  int style = 0;     // for font style
};

struct Turn {
  int event = 0;
  int field = 0;
  int accepted = 0;
  int key = 0;
  bool posted = false;                // the event came from Post
  std::vector<int> dropped_keys;      // keys not alerted, taken and dropped before the event
  std::vector<PropertyWrite> writes;  // during the turn
  // Filled when the turn ends (EndTurn); a turn that closes the window keeps
  // ended false.
  bool ended = false;
  Decision decision = Decision::Continue;
  // Each bound text variable's value, in binding order, blanks and all ("" for
  // a list); the control shows it trimmed and cut (ControlState::text).
  std::vector<std::string> shown;
  std::vector<std::string> lines;  // the bound line list's lines
  int focus = 0;
};

struct WindowRecord {
  std::string module, id;
  std::string prepare_error;                  // why preparing failed; empty when it succeeded
  std::vector<std::string> calls;             // "prepare", "open", "close", "endloops", "free"
  std::vector<ControlState> controls;         // indexed by control number; [0] unused
  std::vector<PropertyWrite> opening_writes;  // before the first turn
  std::vector<Turn> turns;
  std::vector<std::string> shown_at_open;   // as Turn::shown, when the window opened
  std::vector<std::string> shown_at_close;  // when it closed
  std::vector<std::string> lines_at_close;
  int focus = 0;                            // 0 until Select gives a control the focus
  std::vector<int> selects;                 // every Select, in order
  std::vector<std::pair<int, int>> posted;  // every Post: event, control
  std::vector<std::pair<int, int>> alerts;  // alerted key ranges now: first, last
  bool ran_dry = false;
  std::vector<std::string> errors;

  int TextWrites() const;  // over all controls
  int StyleWrites() const;
  bool IsAlerted(int key) const;
};

// Every window prepared since Reset, oldest first.
int WindowCount();
const WindowRecord& WindowAt(int index);
const WindowRecord& LastWindow();  // an empty record when there is none

// Every call on every window: "prepare CCALENDAR$SCREEN", "open ...", ...
const std::vector<std::string>& Calls();

// Queued actions not yet taken.
int PendingActions();

std::string ClipboardText();
int ClipboardWrites();

}  // namespace daykit::scripted

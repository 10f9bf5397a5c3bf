// The scripted backend: a platform of records under the window core, for
// tests. See scripted_backend.h for what a test queues and reads.
#include "runtime/backends/scripted/scripted_backend.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "runtime/backends/scripted/scripted_platform.h"
#include "runtime/window_services/core_observer.h"
#include "runtime/window_services/window_core.h"
#include "runtime/window_services/window_platform.h"

namespace daykit {

// One window of this backend: the record a test reads and the core that drives it. It is created
// by the Prepared note, and Build fills in the core afterwards.
struct runtime::PlatformWindow {
  scripted::WindowRecord record;
  runtime::WindowCore* core = nullptr;  // null when preparing failed
  // The core's record outlives FreeWindow, so that later misuse is recorded.
  std::unique_ptr<runtime::WindowCore, void (*)(runtime::WindowCore*)> owned{
      nullptr, runtime::DeleteWindowCore};
  // TurnBegins clears it, Pump sets it, and TurnEnds reads it; TurnBegins also sets it itself once
  // the turn limit is reached.
  bool dry_close = false;  // this turn's event is the close given when the script ran dry
};

namespace scripted {
namespace {

using runtime::ControlKind;
using runtime::CoreNote;
using runtime::CoreNoteData;
using runtime::PlatformWindow;
using runtime::TextSpan;

struct Action {
  enum Kind { Accept, Key, Close } kind;
  int value;          // a control, a key code (KeyCodeOf) or an event code
  int modifiers = 0;  // Alt and Ctrl held with a key; its code carries Shift
};

// All of the backend's state is in this one object, so that Reset can replace it as a whole.
struct Backend {
  std::deque<Action> script;
  std::deque<PlatformWindow> windows;  // a deque keeps every record where it is
  std::vector<std::string> calls;
  std::function<void(int)> hook;
  std::string clipboard;
  int clipboard_writes = 0;
};

Backend& State() {
  static Backend backend;
  return backend;
}

// Makes a copy, so a record does not depend on how long the span's characters live.
std::string Text(TextSpan text) {
  return text.chars != nullptr ? std::string(text.chars, text.size) : std::string{};
}

void Error(PlatformWindow& w, std::string message) {
  w.record.errors.push_back(std::move(message));
}

// Writes the call twice: the bare name in the window's own list, and the name with the window's id
// in the list shared by all windows. The id must therefore be set before the first call is logged.
void Log(PlatformWindow& w, const char* call) {
  w.record.calls.push_back(call);
  State().calls.push_back(std::string(call) + " " + w.record.id);
}

// The platform functions name a control by its position in the description, while records use its
// number. A position out of range gives 0, the same as a control without a number, and callers
// take 0 as no control.
int NumberAt(const PlatformWindow& w, int index) {
  const auto& controls = w.core->description.controls;
  return index >= 0 && index < static_cast<int>(controls.size())
             ? controls[static_cast<std::size_t>(index)].number
             : 0;
}

// The values of the bound variables as they are now, untrimmed.
void Show(const PlatformWindow& w, std::vector<std::string>& shown,
          std::vector<std::string>& lines) {
  shown.clear();
  lines.clear();
  for (const runtime::Binding& b : w.core->bindings) {
    // A line list still adds an empty entry to shown, so that positions keep to binding order:
    // text, list, text gives three entries with the middle one empty.
    if (b.lines != nullptr) {
      shown.emplace_back();
      for (const auto& line : b.lines->lines) lines.emplace_back(line.view());
    } else {
      // Exactly width characters are taken, so trailing blanks stay and no terminator is needed.
      shown.emplace_back(b.chars, b.width);
    }
  }
}

// Files a write under the turn it belongs to. The TurnBegins note must come before a write made
// with in_turn set, because back() needs a turn to exist.
void RecordWrite(PlatformWindow& w, PropertyWrite write) {
  if (w.core->in_turn) {
    w.record.turns.back().writes.push_back(std::move(write));
  } else if (w.record.turns.empty()) {
    w.record.opening_writes.push_back(std::move(write));
  } else {
    // The write is left out of the lists, but the caller has already updated the control's text or
    // style and its count.
    Error(w, "property written between turns");
  }
}

// The turn's events come from the script: one action at a time, until the
// core has an event; when the script is dry, the close box.
int Pump(PlatformWindow* w) {
  Backend& s = State();
  if (s.script.empty()) {
    // With dry_close set, TurnEnds can tell a popup that ignores this close from one that merely
    // continues.
    w->record.ran_dry = true;
    w->dry_close = true;
    runtime::QueueClose(w->core, runtime::kCloseWindow);
    return 1;
  }
  // The action is copied out because pop_front destroys the one in the queue.
  Action a = s.script.front();
  s.script.pop_front();
  switch (a.kind) {
    case Action::Accept: {
      // A click gives the button the focus, as it does on a real window.
      const auto& controls = w->core->description.controls;
      // Only a numbered button takes the focus. A click on 48 where no control has that number
      // leaves the focus alone, but the press is still queued below.
      bool button = std::any_of(controls.begin(), controls.end(), [&](const auto& c) {
        return c.number == a.value && a.value > 0 && c.kind == ControlKind::Button;
      });
      if (button) w->record.focus = a.value;
      runtime::QueuePress(w->core, a.value);
      break;
    }
    case Action::Key:
      // Shift is held in the key code and Alt and Ctrl in modifiers, so the two are joined again
      // here.
      runtime::QueueKey(
          w->core, runtime::KeyOfCode(a.value),
          a.modifiers | (runtime::ShiftOfCode(a.value) ? runtime::kModifierShift : 0));
      break;
    case Action::Close:
      runtime::QueueClose(w->core, a.value);
      break;
  }
  return 1;
}

int TurnBegins(PlatformWindow& w, int number) {
  // The hook runs before the new turn is added, so a hook that reads the record sees only earlier
  // turns. It must not call Reset, which would destroy w.
  if (State().hook) State().hook(number);
  w.record.turns.emplace_back();
  w.dry_close = false;
  // Turns 0 to 99999 pass; number 100000 records the error and returns 1. Setting dry_close makes
  // TurnEnds insist on leaving as well.
  if (number < kMaxTurns) return 0;
  Error(w, "more than kMaxTurns turns");
  w.dry_close = true;
  return 1;
}

// Stores the state the popup left behind, then returns 1 only if the popup wants to stay after a
// forced close. With a dry script, Continue gives an error and 1, while Leave gives 0.
int TurnEnds(PlatformWindow& w, runtime::Decision decision) {
  Turn& turn = w.record.turns.back();
  turn.ended = true;
  turn.decision = decision;
  turn.focus = w.record.focus;
  Show(w, turn.shown, turn.lines);
  if (decision == runtime::Decision::Leave || !w.dry_close) return 0;
  Error(w, "did not leave on the closing event");
  return 1;
}

void Prepared(const CoreNoteData& d) {
  // The new window goes last, which is where PrepareError and Build look for it, so no other
  // Prepared may come in between.
  PlatformWindow& w = State().windows.emplace_back();
  w.record.id = Text(d.text);
  w.record.module = Text(d.module);
  Log(w, "prepare");
}

// Receives the core's notes and turns them into records. The two preparing notes are handled first
// because they do not use w; any other note without a window is ignored. Only TurnBegins and
// TurnEnds can return something other than 0.
int Note(PlatformWindow* w, const CoreNoteData* d) {
  if (d->note == CoreNote::Prepared) {
    Prepared(*d);
    return 0;
  }
  if (d->note == CoreNote::PrepareError) {
    State().windows.back().record.prepare_error = Text(d->text);
    return 0;
  }
  if (w == nullptr) return 0;
  WindowRecord& r = w->record;
  switch (d->note) {
    case CoreNote::Opened:
      Log(*w, "open");
      // A second open is logged but does not replace the values taken at the first.
      if (!w->core->opened) {
        std::vector<std::string> lines;
        Show(*w, r.shown_at_open, lines);
      }
      break;
    case CoreNote::Closed:
      Log(*w, "close");
      if (!w->core->closed) Show(*w, r.shown_at_close, r.lines_at_close);
      break;
    case CoreNote::LoopsEnded:
      Log(*w, "endloops");
      break;
    case CoreNote::Freed:
      Log(*w, "free");
      r.alerts.clear();
      break;
    case CoreNote::TurnBegins:
      return TurnBegins(*w, d->turn);
    case CoreNote::EventTaken: {
      // Fills the turn that TurnBegins added, so that note must have come first.
      Turn& turn = r.turns.back();
      turn.event = d->event;
      turn.field = d->field;
      turn.accepted = d->accepted;
      turn.key = d->key;
      turn.posted = d->posted != 0;
      break;
    }
    case CoreNote::TurnEnds:
      return TurnEnds(*w, static_cast<runtime::Decision>(d->decision));
    case CoreNote::KeyDropped:
      if (!r.turns.empty()) r.turns.back().dropped_keys.push_back(d->key);
      break;
    case CoreNote::Selected:
      r.selects.push_back(d->control);
      break;
    case CoreNote::Posted:
      r.posted.emplace_back(d->event, d->control);
      break;
    case CoreNote::AlertsChanged:
      r.alerts = w->core->alerts;
      break;
    case CoreNote::TextWritten: {
      // The number is used as an index directly, so it must be one Build made room for. Writing
      // "14" and then "15" to control 20 leaves text "15", text_writes 2 and two entries in the
      // list of writes.
      ControlState& c = r.controls[static_cast<std::size_t>(d->control)];
      c.text = Text(d->text);
      ++c.text_writes;
      RecordWrite(*w, {d->control, runtime::kPropertyText, Text(d->text), 0});
      break;
    }
    case CoreNote::StyleWritten: {
      ControlState& c = r.controls[static_cast<std::size_t>(d->control)];
      c.font_style = d->style;
      ++c.style_writes;
      RecordWrite(*w, {d->control, runtime::kPropertyFontStyle, {}, d->style});
      break;
    }
    case CoreNote::Misuse:
      Error(*w, Text(d->text));
      break;
    default:
      break;
  }
  return 0;
}

PlatformWindow* Build(runtime::WindowCore* core, const runtime::WindowDescription* description) {
  PlatformWindow& w = State().windows.back();
  w.core = core;
  // The record now owns the core and deletes it when the record itself is destroyed, not when the
  // window is freed.
  w.owned.reset(core);
  int count = 0;
  for (const runtime::ControlDescription& c : description->controls)
    count = std::max(count, c.number);
  // Sized by the highest number, not by how many controls there are: numbers 3, 20 and 48 give 49
  // entries, so that controls[48] exists. Unused numbers keep default entries.
  w.record.controls.resize(static_cast<std::size_t>(count) + 1);
  for (const runtime::ControlDescription& c : description->controls) {
    if (c.number == 0) continue;
    w.record.controls[static_cast<std::size_t>(c.number)].kind = c.kind;
    w.record.controls[static_cast<std::size_t>(c.number)].text = c.caption;
  }
  return &w;
}

// Changes only what the control shows; writes are counted by the TextWritten and StyleWritten
// notes.
void SetText(PlatformWindow* w, int index, TextSpan text) {
  int number = NumberAt(*w, index);
  if (number > 0) w->record.controls[static_cast<std::size_t>(number)].text = Text(text);
}

void SetFocus(PlatformWindow* w, int index) {
  w->record.focus = NumberAt(*w, index);
}

// The reverse of NumberAt: finds the position of the focused number, or -1. Testing for more than
// 0 keeps "no focus" from matching a control numbered 0.
int Focus(PlatformWindow* w) {
  const auto& controls = w->core->description.controls;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (w->record.focus > 0 && controls[i].number == w->record.focus) return static_cast<int>(i);
  return -1;
}

void ReadClipboard(void* sink, void (*take)(void*, TextSpan)) {
  // The span points into the clipboard string itself, so take must copy whatever it wants to keep.
  take(sink, {State().clipboard.data(), State().clipboard.size()});
}

void WriteClipboard(TextSpan text) {
  State().clipboard = Text(text);
  // Only writes through the platform count; SetClipboardText leaves this number alone.
  ++State().clipboard_writes;
}

}  // namespace

int WindowRecord::TextWrites() const {
  int n = 0;
  for (const ControlState& c : controls) n += c.text_writes;
  return n;
}

int WindowRecord::StyleWrites() const {
  int n = 0;
  for (const ControlState& c : controls) n += c.style_writes;
  return n;
}

bool WindowRecord::IsAlerted(int key) const {
  // Both ends belong to the range: 65 to 70 includes 65 and 70 but not 71.
  for (auto [first, last] : alerts) {
    if (key >= first && key <= last) return true;
  }
  return false;
}

void Reset() {
  // Dropping the old windows also deletes the cores they own.
  State() = Backend{};
}

void QueueAccept(int control) {
  State().script.push_back({Action::Accept, control});
}
void QueueKey(int key_code) {
  State().script.push_back({Action::Key, key_code});
}
void QueueKey(runtime::Key key, bool shift) {
  QueueKey(runtime::KeyCodeOf(key, shift));
}
// Shift is masked out because the key code already carries it; Pump puts it back.
void QueueKey(runtime::KeyStroke stroke) {
  State().script.push_back(
      {Action::Key, runtime::KeyCodeOf(stroke), stroke.modifiers & ~runtime::kModifierShift});
}
void QueueClose(int code) {
  State().script.push_back({Action::Close, code});
}
void SetClipboardText(std::string_view text) {
  State().clipboard = text;
}
void SetTurnHook(std::function<void(int)> hook) {
  State().hook = std::move(hook);
}

int WindowCount() {
  return static_cast<int>(State().windows.size());
}
const WindowRecord& WindowAt(int index) {
  // An index out of range throws std::out_of_range, a negative one too, since the cast makes it
  // very large.
  return State().windows.at(static_cast<std::size_t>(index)).record;
}
const WindowRecord& LastWindow() {
  static const WindowRecord none;
  return State().windows.empty() ? none : State().windows.back().record;
}
const std::vector<std::string>& Calls() {
  return State().calls;
}
// A number above 0 after the popup returns means that it left before using the whole script.
int PendingActions() {
  return static_cast<int>(State().script.size());
}
std::string ClipboardText() {
  return State().clipboard;
}
int ClipboardWrites() {
  return State().clipboard_writes;
}

// The entries are matched by position to WindowPlatform's members. The empty functions stand where
// this backend has nothing to display or record.
const runtime::WindowPlatform& ScriptedPlatform() {
  static const runtime::WindowPlatform platform{
      Build,
      [](PlatformWindow*) {},
      [](PlatformWindow*, int) {},
      Pump,
      [](PlatformWindow*) { return 1; },
      SetText,
      [](PlatformWindow*, int, const TextSpan*, int) {},
      [](PlatformWindow*, int, int) {},
      SetFocus,
      Focus,
      [](PlatformWindow*, runtime::Key, bool) {},
      ReadClipboard,
      WriteClipboard,
  };
  return platform;
}

const runtime::CoreObserver& ScriptedObserver() {
  static const runtime::CoreObserver observer{Note, true};
  return observer;
}

}  // namespace scripted
}  // namespace daykit

// The scripted backend: the window services over records, for tests. See
// runtime/scripted_backend.h for what a test queues and reads.
#include <algorithm>
#include <deque>
#include <optional>

#include "runtime/backends/scripted/scripted_backend.h"
#include "runtime/window_services/window_description.h"
#include "runtime/window_services/window_services.h"

namespace daykit {

struct runtime::Window {
  scripted::WindowRecord record;
  runtime::WindowDescription description;
  std::vector<runtime::Binding> bindings;
  std::deque<std::pair<int, int>> posted;  // event, control: delivered before the script
  bool opened = false;
  bool closed = false;
  bool freed = false;
  bool in_turn = false;
  bool dry_close = false;  // this turn's event is the close given when the script ran dry
  int event = 0, field = 0, accepted = 0, key = 0;
};

namespace scripted {
namespace {

using runtime::ControlKind;
using runtime::Window;

struct Action {
  enum Kind { Accept, Key, Close } kind;
  int value;
};

struct Backend {
  std::deque<Action> script;
  std::deque<Window> windows;  // a deque keeps every handle where it is
  std::vector<std::string> calls;
  std::function<void(int)> hook;
  std::string clipboard;
  int clipboard_writes = 0;
};

Backend& State() {
  static Backend backend;
  return backend;
}

void Error(Window& w, std::string message) {
  w.record.errors.push_back(std::move(message));
}

void Log(Window& w, const char* call) {
  w.record.calls.push_back(call);
  State().calls.push_back(std::string(call) + " " + w.record.id);
}

// The window behind a handle that may be used for events and properties:
// prepared, not closed, not freed. Null otherwise (recording why).
Window* Live(runtime::WindowHandle handle, const char* call) {
  if (!handle) return nullptr;
  if (handle->freed) {
    Error(*handle, std::string(call) + " after free");
    return nullptr;
  }
  if (handle->closed) {
    Error(*handle, std::string(call) + " after close");
    return nullptr;
  }
  return handle;
}

runtime::ControlDescription* ControlOf(Window& w, int number) {
  for (runtime::ControlDescription& c : w.description.controls) {
    if (c.number == number && number > 0) return &c;
  }
  return nullptr;
}

int CloseActionControl(const Window& w) {
  for (const runtime::ControlDescription& c : w.description.controls) {
    if (c.close_action) return c.number;
  }
  return 0;
}

int DefaultControl(const Window& w) {
  for (const runtime::ControlDescription& c : w.description.controls) {
    if (c.is_default) return c.number;
  }
  return 0;
}

// What the window shows of its bound variables now; text controls take the
// value of their variable.
void Show(Window& w, std::vector<std::string>& shown, std::vector<std::string>& lines) {
  shown.clear();
  lines.clear();
  std::size_t binding = 0;
  for (const runtime::ControlDescription& c : w.description.controls) {
    if (!c.shows_variable || binding >= w.bindings.size()) continue;
    const runtime::Binding& b = w.bindings[binding++];
    if (b.lines) {
      shown.emplace_back();
      for (const auto& line : b.lines->lines) lines.emplace_back(line.view());
    } else {
      shown.emplace_back(b.chars, b.width);
      w.record.controls[c.number].text = shown.back();
    }
  }
}

void RecordWrite(Window& w, PropertyWrite write) {
  if (w.in_turn) {
    w.record.turns.back().writes.push_back(std::move(write));
  } else if (w.record.turns.empty()) {
    w.record.opening_writes.push_back(std::move(write));
  } else {
    Error(w, "property written between turns");
  }
}

std::string CheckBindings(const runtime::WindowDescription& d,
                          const std::vector<runtime::Binding>& bindings) {
  if (static_cast<int>(bindings.size()) != d.bound_variables) {
    return std::to_string(bindings.size()) + " bound variables given, the window shows " +
           std::to_string(d.bound_variables);
  }
  std::size_t i = 0;
  for (const runtime::ControlDescription& c : d.controls) {
    if (!c.shows_variable) continue;
    const runtime::Binding& b = bindings[i++];
    bool list = c.kind == ControlKind::List;
    if (list != (b.lines != nullptr) || (!list && (!b.chars || b.width == 0))) {
      return "variable " + std::to_string(i) + " does not fit control " + std::to_string(c.number);
    }
  }
  return {};
}

void SetEvent(Window& w, int event, int field, int accepted, int key) {
  w.event = event;
  w.field = field;
  w.accepted = accepted;
  w.key = key;
}

// Takes queued actions until one gives an event; false when the script is dry.
bool TakeScripted(Window& w, Turn& turn) {
  Backend& s = State();
  while (!s.script.empty()) {
    Action a = s.script.front();
    s.script.pop_front();
    if (a.kind == Action::Close) {
      SetEvent(w, a.value, 0, 0, 0);
      return true;
    }
    int pressed = a.value;  // the control the action presses, for accepts
    if (a.kind == Action::Key) {
      if (w.record.IsAlerted(a.value)) {
        SetEvent(w, runtime::kAlertedKey, w.record.focus, 0, a.value);
        return true;
      }
      pressed = 0;
      if (a.value == 27 && CloseActionControl(w)) pressed = CloseActionControl(w);
      if (a.value == 13) pressed = DefaultControl(w);
      const runtime::ControlDescription* focused = ControlOf(w, w.record.focus);
      if (a.value == 32 && focused && focused->kind == ControlKind::Button)
        pressed = focused->number;
      if (!pressed) {
        turn.dropped_keys.push_back(a.value);
        continue;
      }
    }
    const runtime::ControlDescription* c = ControlOf(w, pressed);
    // A click gives the button the focus, as it does on a real window.
    if (a.kind == Action::Accept && c && c->kind == ControlKind::Button) w.record.focus = pressed;
    if (c && c->close_action) {
      SetEvent(w, runtime::kCloseWindow, pressed, 0, 0);
    } else {
      SetEvent(w, runtime::kAccepted, pressed, pressed, 0);
    }
    return true;
  }
  return false;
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
  for (auto [first, last] : alerts) {
    if (key >= first && key <= last) return true;
  }
  return false;
}

void Reset() {
  State() = Backend{};
}

void QueueAccept(int control) {
  State().script.push_back({Action::Accept, control});
}
void QueueKey(int key_code) {
  State().script.push_back({Action::Key, key_code});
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
  return State().windows.at(index).record;
}
const WindowRecord& LastWindow() {
  static const WindowRecord none;
  return State().windows.empty() ? none : State().windows.back().record;
}
const std::vector<std::string>& Calls() {
  return State().calls;
}
int PendingActions() {
  return static_cast<int>(State().script.size());
}
std::string ClipboardText() {
  return State().clipboard;
}
int ClipboardWrites() {
  return State().clipboard_writes;
}

}  // namespace scripted

namespace runtime {

using scripted::State;

WindowHandle PrepareWindow(std::string_view module, std::string_view window_id,
                           std::initializer_list<Binding> bindings) {
  Window& w = State().windows.emplace_back();
  w.record.module = module;
  w.record.id = window_id;
  scripted::Log(w, "prepare");
  std::optional<WindowDescription> found = FindWindow(module, window_id);
  if (!found) {
    w.record.prepare_error =
        "no window '" + std::string(window_id) + "' in module '" + std::string(module) + "'";
    w.freed = true;  // never handed out; nothing more is recorded on it
    return nullptr;
  }
  w.description = std::move(*found);
  w.bindings.assign(bindings.begin(), bindings.end());
  w.record.prepare_error = scripted::CheckBindings(w.description, w.bindings);
  if (!w.record.prepare_error.empty()) {
    w.freed = true;
    return nullptr;
  }
  int count = 0;
  for (const ControlDescription& c : w.description.controls) count = std::max(count, c.number);
  w.record.controls.resize(count + 1);
  for (const ControlDescription& c : w.description.controls) {
    if (c.number == 0) continue;
    w.record.controls[c.number].kind = c.kind;
    w.record.controls[c.number].text = c.caption;
  }
  return &w;
}

void OpenWindow(WindowHandle window) {
  Window* w = scripted::Live(window, "open");
  if (!w) return;
  scripted::Log(*w, "open");
  if (w->opened) scripted::Error(*w, "opened twice");
  w->opened = true;
  std::vector<std::string> lines;
  scripted::Show(*w, w->record.shown_at_open, lines);
}

int NextEvent(WindowHandle window) {
  Window* w = scripted::Live(window, "event");
  if (!w) return kCloseDown;
  if (!w->opened) scripted::Error(*w, "event before open");
  if (w->in_turn) scripted::Error(*w, "event while a turn is in progress");
  int number = static_cast<int>(w->record.turns.size());
  if (State().hook) State().hook(number);
  w->record.turns.emplace_back();
  scripted::Turn& turn = w->record.turns.back();
  w->in_turn = true;
  w->dry_close = false;
  if (number >= scripted::kMaxTurns) {
    scripted::Error(*w, "more than kMaxTurns turns");
    scripted::SetEvent(*w, kCloseWindow, 0, 0, 0);
    w->dry_close = true;
  } else if (!w->posted.empty()) {
    auto [event, control] = w->posted.front();
    w->posted.pop_front();
    scripted::SetEvent(*w, event, control, event == kAccepted ? control : 0, 0);
    turn.posted = true;
  } else if (!scripted::TakeScripted(*w, turn)) {
    w->record.ran_dry = true;
    w->dry_close = true;
    scripted::SetEvent(*w, kCloseWindow, 0, 0, 0);
  }
  turn.event = w->event;
  turn.field = w->field;
  turn.accepted = w->accepted;
  turn.key = w->key;
  return w->event;
}

int AcceptedControl(WindowHandle window) {
  Window* w = scripted::Live(window, "accepted");
  return w ? w->accepted : 0;
}

int EventField(WindowHandle window) {
  Window* w = scripted::Live(window, "field");
  return w ? w->field : 0;
}

int KeyCode(WindowHandle window) {
  Window* w = scripted::Live(window, "keycode");
  return w && w->event == kAlertedKey ? w->key : 0;
}

bool EndTurn(WindowHandle window, Decision decision) {
  Window* w = scripted::Live(window, "end of turn");
  if (!w) return true;
  if (!w->in_turn) {
    scripted::Error(*w, "turn ended twice");
    return true;
  }
  w->in_turn = false;
  scripted::Turn& turn = w->record.turns.back();
  turn.ended = true;
  turn.decision = decision;
  turn.focus = w->record.focus;
  scripted::Show(*w, turn.shown, turn.lines);
  if (decision == Decision::Leave) return true;
  if (w->dry_close) {
    scripted::Error(*w, "did not leave on the closing event");
    return true;
  }
  return false;
}

void CloseWindow(WindowHandle window) {
  if (!window) return;
  if (window->freed) return scripted::Error(*window, "close after free");
  scripted::Log(*window, "close");
  if (window->closed) return scripted::Error(*window, "closed twice");
  window->closed = true;
  window->in_turn = false;
  scripted::Show(*window, window->record.shown_at_close, window->record.lines_at_close);
}

void EndLoops(WindowHandle window) {
  if (!window) return;
  if (window->freed) return scripted::Error(*window, "end of loops after free");
  scripted::Log(*window, "endloops");
}

void FreeWindow(WindowHandle window) {
  if (!window) return;
  if (window->freed) return scripted::Error(*window, "freed twice");
  scripted::Log(*window, "free");
  window->freed = true;
  window->record.alerts.clear();  // key alerts die with their window
}

void Alert(WindowHandle window, int first, int last) {
  // A window's alerts die with it, so dropping them after the close is no misuse.
  if (window && window->closed && !window->freed && first == 0 && last == 0) return;
  Window* w = scripted::Live(window, "alert");
  if (!w) return;
  auto& alerts = w->record.alerts;
  if (first == 0 && last == 0) {
    alerts.clear();
  } else if (last == 0) {
    alerts.emplace_back(first, first);
  } else if (last >= first) {
    alerts.emplace_back(first, last);
  }
}

void Select(WindowHandle window, int control) {
  Window* w = scripted::Live(window, "select");
  if (!w) return;
  if (!scripted::ControlOf(*w, control)) {
    return scripted::Error(*w, "select of control " + std::to_string(control) + ", which is none");
  }
  w->record.focus = control;
  w->record.selects.push_back(control);
}

void Post(WindowHandle window, int event, int control) {
  Window* w = scripted::Live(window, "post");
  if (!w) return;
  w->posted.emplace_back(event, control);
  w->record.posted.emplace_back(event, control);
}

void SetTextProperty(WindowHandle window, int control, std::string_view text) {
  Window* w = scripted::Live(window, "text property");
  if (!w) return;
  if (!scripted::ControlOf(*w, control)) {
    return scripted::Error(*w, "text of control " + std::to_string(control) + ", which is none");
  }
  scripted::ControlState& c = w->record.controls[control];
  c.text = text;
  ++c.text_writes;
  scripted::RecordWrite(*w, {control, kPropertyText, std::string(text), 0});
}

std::string TextProperty(WindowHandle window, int control) {
  Window* w = scripted::Live(window, "text read");
  if (!w) return {};
  if (!scripted::ControlOf(*w, control)) {
    scripted::Error(*w, "text read of control " + std::to_string(control) + ", which is none");
    return {};
  }
  return w->record.controls[control].text;
}

void SetFontStyle(WindowHandle window, int control, int style) {
  Window* w = scripted::Live(window, "font style");
  if (!w) return;
  if (!scripted::ControlOf(*w, control)) {
    return scripted::Error(*w, "font of control " + std::to_string(control) + ", which is none");
  }
  scripted::ControlState& c = w->record.controls[control];
  c.font_style = style;
  ++c.style_writes;
  scripted::RecordWrite(*w, {control, kPropertyFontStyle, {}, style});
}

std::string Clipboard() {
  return State().clipboard;
}

void SetClipboard(std::string_view text) {
  State().clipboard = text;
  ++State().clipboard_writes;
}

}  // namespace runtime
}  // namespace daykit

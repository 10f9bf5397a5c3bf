// The window services over the window core, for every backend: see
// window_core.h for the rules and window_platform.h for what a backend gives.
#include "runtime/window_services/window_core.h"

#include <algorithm>
#include <new>
#include <string>

#include "runtime/window_services/captions.h"
#include "runtime/window_services/core_observer.h"

namespace daykit::runtime {
namespace {

// The span borrows the text and owns nothing, so the text must outlive every use of the span.
TextSpan Span(std::string_view text) {
  return {text.data(), text.size()};
}

// Shared by every window. While it is null, notes go nowhere and misuse goes unreported, but the
// calls still behave the same.
const CoreObserver* observer = nullptr;

// Gives 0 without an observer. NextEvent and EndTurn act on a non-zero answer, so only an observer
// can cut a loop short this way.
int Note(PlatformWindow* native, CoreNoteData data) {
  return observer != nullptr ? observer->note(native, &data) : 0;
}
int Note(const WindowCore& core, CoreNoteData data) {
  return Note(core.native, data);
}

// Reports only. Whether the call then stops or carries on is up to the caller: OpenWindow returns,
// NextEvent goes on.
void Misuse(const WindowCore& core, const std::string& what) {
  Note(core, {.note = CoreNote::Misuse, .text = Span(what)});
}

// The window behind a handle that may take events and properties: not closed,
// not freed. Null otherwise, the misuse reported.
WindowCore* Live(WindowHandle handle, const char* call) {
  // A null handle is allowed everywhere, so it is turned away without a misuse note.
  if (handle == nullptr) return nullptr;
  if (handle->freed || handle->closed) {
    // The message is built only when someone will read it.
    if (observer != nullptr)
      Misuse(*handle, std::string(call) + (handle->freed ? " after free" : " after close"));
    return nullptr;
  }
  return handle;
}

bool Alive(const WindowCore& core) {
  return core.platform->alive(core.native) != 0;
}

int IndexOf(const WindowCore& core, int number) {
  // Labels and group frames all carry number 0, so without this test a search for 0 would find the
  // first of them.
  if (number <= 0) return -1;
  const auto& controls = core.description.controls;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].number == number) return static_cast<int>(i);
  return -1;
}

// The way back from IndexOf. An index of -1, as the platform gives for no focus, becomes 0, the
// number that means no control.
int NumberAt(const WindowCore& core, int index) {
  if (index < 0 || index >= static_cast<int>(core.description.controls.size())) return 0;
  return core.description.controls[static_cast<std::size_t>(index)].number;
}

// An index checked against the description, or -1 with the misuse reported.
int KnownControl(const WindowCore& core, int number, const char* what) {
  int index = IndexOf(core, number);
  if (index < 0 && observer != nullptr)
    Misuse(core, std::string(what) + " of control " + std::to_string(number) + ", which is none");
  return index;
}

// The platform's index is range-checked before use, since it may be -1. The pointer leads into the
// core's own description, which stays unchanged after Fill.
const ControlDescription* FocusedButton(const WindowCore& core) {
  int index = core.platform->focus(core.native);
  if (index < 0 || index >= static_cast<int>(core.description.controls.size())) return nullptr;
  const ControlDescription& c = core.description.controls[static_cast<std::size_t>(index)];
  return c.kind == ControlKind::Button ? &c : nullptr;
}

// Only buttons take the focus from a click; a press of another kind of control, or of a number no
// control has, leaves it where it was.
void GiveClickFocus(WindowCore& core, int number) {
  int index = IndexOf(core, number);
  if (index >= 0 &&
      core.description.controls[static_cast<std::size_t>(index)].kind == ControlKind::Button)
    core.platform->set_focus(core.native, index);
}

// A press of control `number`: a button with the close action closes the
// window; any other number, even one no control has, is accepted.
QueuedEvent Pressed(const WindowCore& core, int number) {
  int index = IndexOf(core, number);
  // The close event still names its button in field, but accepted stays 0, so AcceptedControl
  // gives 0 for a closing button.
  if (index >= 0 && core.description.controls[static_cast<std::size_t>(index)].close_action)
    return {kCloseWindow, number, 0, {}};
  return {kAccepted, number, number, {}};
}

// The button whose mnemonic is a letter or main-keyboard digit key.
const ControlDescription* MnemonicButton(const WindowCore& core, Key key) {
  int mnemonic = 0;
  // Relies on A to Z being consecutive in Key: Key::C is two past Key::A, so it gives 'A' + 2,
  // which is 'C'. The digits work the same way.
  if (key >= Key::A && key <= Key::Z)
    mnemonic = 'A' + (static_cast<int>(key) - static_cast<int>(Key::A));
  if (key >= Key::Digit0 && key <= Key::Digit9)
    mnemonic = '0' + (static_cast<int>(key) - static_cast<int>(Key::Digit0));
  if (mnemonic == 0) return nullptr;
  // When two buttons share a mnemonic, the first in the description wins.
  for (const ControlDescription& c : core.description.controls)
    if (c.kind == ControlKind::Button && MnemonicOf(c.caption) == mnemonic) return &c;
  return nullptr;
}

// A key at its turn: the event it gives, or false when it gives none.
bool ResolveKey(WindowCore& core, const KeyStroke& stroke, QueuedEvent& event) {
  const int key_code = KeyCodeOf(stroke);
  const Key key = stroke.key;
  const bool shift = (stroke.modifiers & kModifierShift) != 0;
  const bool plain = (stroke.modifiers & (kModifierAlt | kModifierCtrl)) == 0;
  // Alerts come before every built-in meaning, so an alerted Enter or Esc reaches the popup as
  // kAlertedKey and neither presses nor closes anything.
  if (IsAlerted(core, key_code)) {
    event = {kAlertedKey, NumberAt(core, core.platform->focus(core.native)), 0, stroke};
    return true;
  }
  if (key == Key::Enter && plain) {
    const ControlDescription* focused = FocusedButton(core);
    int button = core.default_button;
    // The focused button stands in only when the window has no default. A focused close button is
    // passed over here, so Enter on it is then noted as dropped.
    if (button == 0 && focused != nullptr && !focused->close_action) button = focused->number;
    if (button != 0) {
      event = Pressed(core, button);
      return true;
    }
  } else if (key == Key::Esc) {
    // Esc closes whatever its modifiers, and no control is named in the event.
    event = {kCloseWindow, 0, 0, {}};
    return true;
  } else if (key == Key::Space && !shift && plain) {
    if (const ControlDescription* focused = FocusedButton(core)) {
      event = Pressed(core, focused->number);
      return true;
    }
  } else if ((stroke.modifiers & kModifierCtrl) == 0) {
    if (const ControlDescription* button = MnemonicButton(core, key)) {
      // The focus moves before the event is handed out, so the popup and any later Enter or Space
      // already see this button as focused.
      core.platform->set_focus(core.native, IndexOf(core, button->number));
      event = Pressed(core, button->number);
      return true;
    }
  }
  // The arrow test relies on the arrow keys lying together in Key, from Left to Down. A key that
  // moves the focus gives no event either, so it is also noted as dropped.
  if (key == Key::Tab || (key >= Key::Left && key <= Key::Down))
    core.platform->navigate(core.native, key, shift);
  Note(core, {.note = CoreNote::KeyDropped, .key = key_code});
  return false;
}

// The next event from the queue, pumping the platform while it is empty;
// false when the window gives no more.
bool TakeEvent(WindowCore& core, bool& posted) {
  for (;;) {
    if (core.queue.empty()) {
      // The queue is tested again after the pump, because a platform may queue its last input and
      // answer 0 in the same call; that input is still handed out.
      if (core.platform->pump(core.native) == 0 && core.queue.empty()) return false;
      continue;
    }
    // A copy, because pop_front destroys the element.
    QueuedInput input = core.queue.front();
    core.queue.pop_front();
    if (input.event.code != 0) {
      core.current = input.event;
      posted = input.posted;
      // Posted events do not set click, so a posted press leaves the focus alone.
      if (input.click) GiveClickFocus(core, input.event.field);
      return true;
    }
    // A key that gives no event does not end the turn; the loop goes on to the next input.
    if (ResolveKey(core, input.stroke, core.current)) return true;
  }
}

// Sends a text to the platform only when it differs from the last one. The texts start out as the
// captions (see Fill), so a first text equal to the caption is not sent either.
void ShowText(WindowCore& core, int index, const std::string& text) {
  std::string& shown = core.texts[static_cast<std::size_t>(index)];
  if (shown == text) return;
  shown = text;
  core.platform->set_text(core.native, index, Span(text));
}

// "AB  " gives "AB". A text of blanks alone gives an empty view whose data pointer is null, so
// whoever receives it must go by the size.
std::string_view TrimRight(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The span array lives only for this call, so a platform has to copy what it wants to keep. Unlike
// texts, lists are sent again each time, changed or not.
void ShowLines(WindowCore& core, int index, const LineList& list) {
  std::vector<TextSpan> lines;
  lines.reserve(list.lines.size());
  for (const auto& line : list.lines) lines.push_back(Span(TrimRight(line.view())));
  core.platform->set_lines(core.native, index, lines.data(), static_cast<int>(lines.size()));
}

// Reads the popup's variables through the pointers in the bindings. A text set by SetTextProperty
// on a bound control lasts only until the next run of this, which puts the variable's text back.
void ShowBoundVariables(WindowCore& core) {
  for (std::size_t i = 0; i < core.binding_of.size(); ++i) {
    if (core.binding_of[i] < 0) continue;
    const Binding& b = core.bindings[static_cast<std::size_t>(core.binding_of[i])];
    const ControlDescription& c = core.description.controls[i];
    if (b.lines != nullptr) {
      ShowLines(core, static_cast<int>(i), *b.lines);
    } else if (b.chars != nullptr) {
      std::string_view text = TrimRight(std::string_view(b.chars, b.width));
      // Trimming comes before the cut, so a cut text can still end in blanks: "AB  CD" at picture
      // width 3 shows "AB ".
      if (c.picture_width > 0) text = text.substr(0, static_cast<std::size_t>(c.picture_width));
      ShowText(core, static_cast<int>(i), std::string(text));
    }
  }
}

// Gives an empty string when the bindings fit, otherwise the message. Bindings are matched to the
// controls that show a variable, in description order.
std::string CheckBindings(const WindowDescription& d, std::initializer_list<Binding> bindings) {
  // The count is settled first because the loop below steps through the bindings without testing
  // for their end.
  if (static_cast<int>(bindings.size()) != d.bound_variables) {
    return std::to_string(bindings.size()) + " bound variables given, the window shows " +
           std::to_string(d.bound_variables);
  }
  const Binding* b = bindings.begin();
  int i = 0;
  for (const ControlDescription& c : d.controls) {
    if (!c.shows_variable) continue;
    ++i;
    bool list = c.kind == ControlKind::List;
    // A list needs a line list; any other control needs characters of non-zero width and no line
    // list.
    if (list != (b->lines != nullptr) || (!list && (b->chars == nullptr || b->width == 0)))
      return "variable " + std::to_string(i) + " does not fit control " + std::to_string(c.number);
    ++b;
  }
  return {};
}

// Expects a fresh core, as it appends to binding_of and texts. The bindings are copied but still
// point at the popup's variables, which must therefore outlive the window's use.
void Fill(WindowCore& core, WindowDescription description,
          std::initializer_list<Binding> bindings) {
  core.description = std::move(description);
  core.bindings.assign(bindings.begin(), bindings.end());
  int next_binding = 0;
  for (const ControlDescription& c : core.description.controls) {
    // A label, a variable text, a button and a list give -1, 0, -1, 1.
    core.binding_of.push_back(c.shows_variable ? next_binding++ : -1);
    core.texts.push_back(c.caption);
    // If several buttons are marked as default, the last one counts.
    if (c.is_default && c.kind == ControlKind::Button) core.default_button = c.number;
  }
}

}  // namespace

// The pointer is kept, not the object, so the observer must stay alive until another one or null
// is set.
void SetCoreObserverTestOnly(const CoreObserver* watcher) {
  observer = watcher;
}

// Both ends of a range count: 10..20 matches 10 and 20. Ranges may overlap or repeat.
bool IsAlerted(const WindowCore& core, int key_code) {
  return std::any_of(core.alerts.begin(), core.alerts.end(), [key_code](const auto& range) {
    return key_code >= range.first && key_code <= range.second;
  });
}

// What the press means is settled at once, since it depends only on the description. The focus
// depends on earlier input, so click leaves it to TakeEvent.
void QueuePress(WindowCore* core, int control) {
  if (core != nullptr && !core->closed)
    core->queue.push_back({.event = Pressed(*core, control), .click = true});
}

// Only the stroke is filled in; the event code left at 0 is what tells TakeEvent to resolve a key.
void QueueKey(WindowCore* core, Key key, int modifiers) {
  if (core != nullptr && !core->closed && key != Key::Unknown)
    core->queue.push_back({.stroke = {key, modifiers}});
}

// The code must not be 0, or TakeEvent would take the entry for a key.
void QueueClose(WindowCore* core, int code) {
  if (core != nullptr && !core->closed) core->queue.push_back({.event = {.code = code}});
}

bool HasInput(const WindowCore* core) {
  return core != nullptr && !core->queue.empty();
}

// Frees the record alone; the native window is not destroyed here.
void DeleteWindowCore(WindowCore* core) {
  delete core;
}

WindowHandle PrepareWindow(std::string_view module, std::string_view window_id,
                           std::initializer_list<Binding> bindings) {
  const WindowPlatform& platform = Platform();
  std::optional<WindowDescription> description = FindWindow(module, window_id);
  std::string error = description ? CheckBindings(*description, bindings)
                                  : "no window '" + std::string(window_id) + "' in module '" +
                                        std::string(module) + "'";
  Note(nullptr, {.note = CoreNote::Prepared,
                 .prepared = error.empty() ? 1 : 0,
                 .text = Span(window_id),
                 .module = Span(module)});
  if (!error.empty()) {
    Note(nullptr, {.note = CoreNote::PrepareError, .text = Span(error)});
    return nullptr;
  }
  auto* core = new (std::nothrow) WindowCore;
  if (core == nullptr) return nullptr;
  core->platform = &platform;
  // Must come before build, which reads the description. The platform gets a pointer to the core's
  // own copy, so that address holds for as long as the core does.
  Fill(*core, std::move(*description), bindings);
  core->native = platform.build(core, &core->description);
  if (core->native == nullptr) {
    delete core;
    return nullptr;
  }
  return core;
}

void OpenWindow(WindowHandle window) {
  WindowCore* core = Live(window, "open");
  if (core == nullptr) return;
  Note(*core, {CoreNote::Opened});
  if (core->opened) return Misuse(*core, "opened twice");
  core->opened = true;
  // Done before the window is shown, so that it appears with its variables already filled in.
  ShowBoundVariables(*core);
  core->platform->show(core->native, 1);
}

int NextEvent(WindowHandle window) {
  WindowCore* core = Live(window, "event");
  if (core == nullptr) return kCloseDown;
  if (!core->opened) Misuse(*core, "event before open");
  if (core->in_turn) Misuse(*core, "event while a turn is in progress");
  const int turn = core->turns++;
  core->in_turn = true;
  // Posts left over from earlier turns now count as ordinary queued input, so a post made in this
  // turn goes ahead of them.
  core->posted_ahead = 0;
  // The answer unless something below replaces it: an unopened window, ended loops or a lost
  // display all give kCloseDown without pumping.
  core->current = {.code = kCloseDown};
  bool posted = false;
  // An observer that answers non-zero closes the turn with kCloseWindow; the queue is left
  // untouched.
  if (Note(*core, {.note = CoreNote::TurnBegins, .turn = turn}) != 0) {
    core->current = {.code = kCloseWindow};
  } else if (core->opened && !core->loops_ended && Alive(*core)) {
    ShowBoundVariables(*core);
    if (!TakeEvent(*core, posted)) core->current = {.code = kCloseDown};
  }
  const QueuedEvent& e = core->current;
  Note(*core, {.note = CoreNote::EventTaken,
               .event = e.code,
               .field = e.field,
               .accepted = e.accepted,
               .key = KeyCodeOf(e.key),
               .posted = posted ? 1 : 0});
  return e.code;
}

int AcceptedControl(WindowHandle window) {
  WindowCore* core = Live(window, "accepted");
  return core != nullptr ? core->current.accepted : 0;
}

int EventField(WindowHandle window) {
  WindowCore* core = Live(window, "field");
  return core != nullptr ? core->current.field : 0;
}

int KeyCode(WindowHandle window) {
  return KeyCodeOf(AlertedKey(window));
}

KeyStroke AlertedKey(WindowHandle window) {
  WindowCore* core = Live(window, "keycode");
  // The code is tested because current holds whatever event came last; for anything but an alerted
  // key the caller gets an empty stroke.
  return core != nullptr && core->current.code == kAlertedKey ? core->current.key : KeyStroke{};
}

bool EndTurn(WindowHandle window, Decision decision) {
  WindowCore* core = Live(window, "end of turn");
  if (core == nullptr) return true;
  if (!core->in_turn) {
    Misuse(*core, "turn ended twice");
    return true;
  }
  core->in_turn = false;
  const bool alive = Alive(*core);
  if (alive) ShowBoundVariables(*core);
  // Noted before the return expression, whose short circuit would otherwise skip the note on
  // Decision::Leave.
  const bool told_over =
      Note(*core, {.note = CoreNote::TurnEnds, .decision = static_cast<int>(decision)}) != 0;
  return decision == Decision::Leave || told_over || core->loops_ended || !alive;
}

// Only hides the window and refuses further input; the native window lives on until FreeWindow.
// Live is not used, so that a second close is reported as such.
void CloseWindow(WindowHandle window) {
  if (window == nullptr) return;
  if (window->freed) return Misuse(*window, "close after free");
  Note(*window, {CoreNote::Closed});
  if (window->closed) return Misuse(*window, "closed twice");
  window->closed = true;
  window->in_turn = false;
  window->queue.clear();
  window->platform->show(window->native, 0);
}

// Works on a closed window too. An open one stays visible, but NextEvent then gives kCloseDown and
// EndTurn reports the loop over.
void EndLoops(WindowHandle window) {
  if (window == nullptr) return;
  if (window->freed) return Misuse(*window, "end of loops after free");
  Note(*window, {CoreNote::LoopsEnded});
  window->loops_ended = true;
  window->queue.clear();
}

void FreeWindow(WindowHandle window) {
  if (window == nullptr) return;
  if (window->freed) return Misuse(*window, "freed twice");
  Note(*window, {CoreNote::Freed});
  window->freed = true;
  window->alerts.clear();  // key alerts die with their window
  window->queue.clear();
  window->platform->destroy(window->native);
  // Unless the observer keeps freed windows, the record is gone after this and the handle must not
  // be used again. A kept record is what lets later calls find freed set.
  if (observer == nullptr || !observer->keeps_freed_windows) delete window;
}

void Alert(WindowHandle window, int first, int last) {
  // A window's alerts die with it, so dropping them after the close is no misuse.
  if (window != nullptr && window->closed && !window->freed && first == 0 && last == 0) return;
  WindowCore* core = Live(window, "alert");
  if (core == nullptr) return;
  if (first == 0 && last == 0) {
    core->alerts.clear();
  } else {
    // Alert(w, 30, 0) adds 30..30 and Alert(w, 20, 10) adds 10..20. Each call adds to the ranges
    // already there.
    if (last == 0) last = first;
    core->alerts.emplace_back(std::min(first, last), std::max(first, last));
  }
  Note(*core, {CoreNote::AlertsChanged});
}

// Takes effect at once rather than through the queue, so keys still waiting are resolved against
// the new focus. Unlike a click, it is not limited to buttons.
void Select(WindowHandle window, int control) {
  WindowCore* core = Live(window, "select");
  if (core == nullptr) return;
  int index = KnownControl(*core, control, "select");
  if (index < 0) return;
  Note(*core, {.note = CoreNote::Selected, .control = control});
  core->platform->set_focus(core->native, index);
}

void Post(WindowHandle window, int event, int control) {
  WindowCore* core = Live(window, "post");
  if (core == nullptr) return;
  // The control goes in as given, without Pressed: posting kAccepted for a close button gives an
  // accepted event, not a close.
  QueuedInput posted{.event = {event, control, event == kAccepted ? control : 0, {}},
                     .posted = true};
  // With key K waiting, posting A and then B in one turn leaves A, B, K.
  core->queue.insert(core->queue.begin() + static_cast<std::ptrdiff_t>(core->posted_ahead++),
                     posted);
  Note(*core, {.note = CoreNote::Posted, .control = control, .event = event});
}

void SetTextProperty(WindowHandle window, int control, std::string_view text) {
  WindowCore* core = Live(window, "text property");
  if (core == nullptr) return;
  int index = KnownControl(*core, control, "text");
  if (index < 0) return;
  Note(*core, {.note = CoreNote::TextWritten, .control = control, .text = Span(text)});
  ShowText(*core, index, std::string(text));
}

// Answers from the core's record, not from the platform. For a list this is its caption or the
// last text set, not its lines.
std::string TextProperty(WindowHandle window, int control) {
  WindowCore* core = Live(window, "text read");
  if (core == nullptr) return {};
  int index = KnownControl(*core, control, "text read");
  return index < 0 ? std::string{} : core->texts[static_cast<std::size_t>(index)];
}

// Nothing is remembered here, so each call reaches the platform, even with an unchanged style.
void SetFontStyle(WindowHandle window, int control, int style) {
  WindowCore* core = Live(window, "font style");
  if (core == nullptr) return;
  int index = KnownControl(*core, control, "font");
  if (index < 0) return;
  Note(*core, {.note = CoreNote::StyleWritten, .control = control, .style = style});
  core->platform->set_font_style(core->native, index, style);
}

std::string Clipboard() {
  std::string text;
  // The platform takes a plain function pointer, so the lambda captures nothing and reaches the
  // string through sink. It copies the characters, and a null pointer leaves the result empty.
  Platform().clipboard(&text, [](void* sink, TextSpan read) {
    if (read.chars != nullptr) static_cast<std::string*>(sink)->assign(read.chars, read.size);
  });
  return text;
}

void SetClipboard(std::string_view text) {
  Platform().set_clipboard(Span(text));
}

}  // namespace daykit::runtime

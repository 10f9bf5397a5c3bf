// The window core: one record per window and the rules of the window
// services over it, the same on every backend (window_platform.h).
//
// Order of input: the platform queues clicks, keys and closes as they come;
// NextEvent takes them in that order. A key is resolved only when its turn
// comes, against the state the earlier input left: an alerted key becomes
// kAlertedKey; Enter (without Ctrl or Alt) presses the default button, or
// the focused button in a window without one; Space presses the focused
// button; Esc closes the window; a letter or digit (with or without Alt)
// presses the button it is the mnemonic of; the platform moves the focus for
// the rest (Tab, arrows) or drops them. A Post goes before every input still
// queued, after the posts before it in the same turn, so a key that posts its
// button is never overtaken by input typed after it. A clicked button takes
// the focus in the click's turn, not when the platform first saw the click.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "runtime/window_services/queued_event.h"
#include "runtime/window_services/window_description.h"
#include "runtime/window_services/window_platform.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {

// One input in the queue: an event ready to hand out, or a key to resolve.
struct QueuedInput {
  QueuedEvent event{};  // event.code 0: a key
  KeyStroke stroke{};   // the key, when event.code is 0
  bool posted = false;
  bool click = false;  // a click: its button takes the focus when its turn comes
};

struct WindowCore {
  WindowDescription description;
  std::vector<Binding> bindings;
  std::vector<int> binding_of;     // per control index: its bound variable, or -1
  std::vector<std::string> texts;  // per control index: the text as last set or shown
  const WindowPlatform* platform = nullptr;
  PlatformWindow* native = nullptr;

  std::deque<QueuedInput> queue;
  std::size_t posted_ahead = 0;  // posts of this turn, at the queue's front
  QueuedEvent current;
  std::vector<std::pair<int, int>> alerts;  // inclusive ranges of key codes
  int default_button = 0;                   // the control Enter presses, 0 if none
  int turns = 0;                            // turns begun
  bool opened = false;
  bool in_turn = false;
  bool closed = false;
  bool loops_ended = false;
  bool freed = false;
};

bool IsAlerted(const WindowCore& core, int key_code);

}  // namespace daykit::runtime

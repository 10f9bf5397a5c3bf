// One turn's event as a backend's loop hands it out.
#pragma once

#include "runtime/window_services/keys.h"

namespace daykit::runtime {

struct QueuedEvent {
  int code = 0;      // kAccepted, kAlertedKey, kCloseWindow, kCloseDown
  int field = 0;     // the control of the event (the focused one for keys)
  int accepted = 0;  // the accepted control, 0 unless code is kAccepted
  KeyStroke key{};   // the alerted key and its modifiers, for kAlertedKey
};

}  // namespace daykit::runtime

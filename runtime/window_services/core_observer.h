// A watcher of every step of the window core, for tests only: the scripted
// backend records through it what the core did, turn by turn. No shipped
// backend sets one; without it the core notes nothing and frees a window's
// record in FreeWindow.
#pragma once

#include "runtime/window_services/window_platform.h"

namespace daykit::runtime {

// What the core tells its observer.
enum class CoreNote : int {
  Prepared,      // text: the window's id; module: its module; prepared: 1 when prepared
  PrepareError,  // text: why preparing failed
  Opened,
  Closed,
  LoopsEnded,
  Freed,
  TurnBegins,  // turn: the turn's number in its window; nonzero answer: close it now
  EventTaken,  // event, field, accepted, key: the event taken; posted: 1 for a post
  TurnEnds,    // decision: the loop's decision; nonzero answer: the loop is over
  KeyDropped,  // key: a key that neither the loop nor the window took
  Selected,    // control: the control number
  Posted,      // event, control
  AlertsChanged,
  TextWritten,   // control: the control number; text: the text
  StyleWritten,  // control: the control number; style: the style
  Misuse,        // text: what was done wrong
};

// One note; the fields a note does not name stay zero.
struct CoreNoteData {
  CoreNote note;
  int control = 0;
  int event = 0;
  int field = 0;
  int accepted = 0;
  int key = 0;
  int turn = 0;
  int decision = 0;
  int style = 0;
  int prepared = 0;
  int posted = 0;
  TextSpan text{nullptr, 0};
  TextSpan module{nullptr, 0};
};

struct CoreObserver {
  // Told of each step; its answer counts for TurnBegins and TurnEnds.
  int (*note)(PlatformWindow* window, const CoreNoteData* data);
  // True: FreeWindow keeps the core's record (marked freed) so that later
  // misuse of the handle is reported; the observer ends it with
  // DeleteWindowCore.
  bool keeps_freed_windows;
};

// Sets the observer of every window from now on (null: none).
void SetCoreObserverTestOnly(const CoreObserver* observer);

}  // namespace daykit::runtime

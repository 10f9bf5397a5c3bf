// The scripted backend that the popup tests stand on: how queued actions
// become events, what it records, and that no script can hang a test.
#include "runtime/backends/scripted/scripted_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/edition.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

namespace sc = daykit::scripted;

struct Seen {
  int event, field, accepted, key;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.event << ", " << s.field << ", " << s.accepted << ", " << s.key << "}";
}

// A minimal popup: runs the loop to its end, leaving on a closing event, and
// lets `act` do something in each turn.
std::vector<Seen> RunLoop(WindowHandle w, const std::function<void(const Seen&)>& act = {}) {
  std::vector<Seen> seen;
  OpenWindow(w);
  for (bool over = false; !over;) {
    int e = NextEvent(w);
    Seen s{e, EventField(w), AcceptedControl(w), KeyCode(w)};
    seen.push_back(s);
    if (act) act(s);
    bool closing = e == kCloseWindow || e == kCloseDown;
    over = EndTurn(w, closing ? Decision::Leave : Decision::Skip);
  }
  CloseWindow(w);
  EndLoops(w);
  FreeWindow(w);
  return seen;
}

class ScriptedBackend : public ::testing::Test {
 protected:
  void SetUp() override { sc::Reset(); }
  void TearDown() override { sc::Reset(); }

  WindowHandle PrepareCalendar() {
    title_ = MakeText<25>("");
    return PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {Bind(title_)});
  }
  // The calculator's window: the one with a default button.
  WindowHandle PrepareCalculator() {
    if (kEdition16) {
      return PrepareWindow("DayKit$assort", "CALCULATOR$SCREEN",
                           {Bind(memory_), Bind(display_), Bind(tape_)});
    }
    return PrepareWindow("DayKit$assort", "CALCULATOR$SCREEN", {Bind(memory_), Bind(display_)});
  }

  FixedText<25> title_ = MakeText<25>("");
  FixedText<1> memory_ = MakeText<1>("");
  FixedText<17> display_ = MakeText<17>("");
  LineList tape_;
};

constexpr int kExit = 51;  // the calendar's close-action button
constexpr int kEsc = runtime::KeyCodeOf(runtime::Key::Esc),
              kEnter = runtime::KeyCodeOf(runtime::Key::Enter),
              kSpace = runtime::KeyCodeOf(runtime::Key::Space),
              kLeft = runtime::KeyCodeOf(runtime::Key::Left),
              kShiftLeft = runtime::KeyCodeOf(runtime::Key::Left, true),
              kLetterA = runtime::KeyCodeOf(runtime::Key::A);

TEST_F(ScriptedBackend, TurnsQueuedActionsIntoEvents) {
  WindowHandle w = PrepareCalendar();
  ASSERT_NE(w, nullptr);
  Alert(w, kLeft, 0);
  Select(w, 20);
  sc::QueueAccept(48);       // a click: button 48 takes the focus
  sc::QueueAccept(999);      // numbers no control has are delivered too
  sc::QueueKey(kLeft);       // alerted: event 16, FIELD the focus
  sc::QueueKey(kShiftLeft);  // Shift+Left is not alerted: dropped,
  sc::QueueKey(kLetterA);    // and so is A,
  sc::QueueAccept(1);        // so this action comes in the same turn
  sc::QueueClose(kCloseDown);
  std::vector<Seen> seen = RunLoop(w);
  EXPECT_EQ(seen, (std::vector<Seen>{{kAccepted, 48, 48, 0},
                                     {kAccepted, 999, 999, 0},
                                     {kAlertedKey, 48, 0, kLeft},
                                     {kAccepted, 1, 1, 0},
                                     {kCloseDown, 0, 0, 0}}));
  const sc::WindowRecord& r = sc::LastWindow();
  EXPECT_EQ(r.turns[3].dropped_keys, (std::vector<int>{kShiftLeft, kLetterA}));
  EXPECT_FALSE(r.ran_dry);
  EXPECT_EQ(sc::PendingActions(), 0);
  EXPECT_EQ(r.errors, std::vector<std::string>{});
}

// The three ways the user closes a window, and what the window itself does
// with keys it was not asked to alert.
TEST_F(ScriptedBackend, GivesTheWindowsOwnHandlingToKeysNotAlerted) {
  struct Case {
    std::function<void()> queue;
    Seen first;
  };
  const Case cases[] = {
      {[] { sc::QueueAccept(kExit); }, {kCloseWindow, kExit, 0, 0}},
      {[] { sc::QueueKey(kEsc); }, {kCloseWindow, 0, 0, 0}},  // as the close box
      {[] { sc::QueueClose(); }, {kCloseWindow, 0, 0, 0}},
      {[] { sc::QueueClose(kCloseDown); }, {kCloseDown, 0, 0, 0}},
      {[] { sc::QueueKey(kSpace); }, {kAccepted, 20, 20, 0}},  // presses the focused cell
  };
  for (const Case& c : cases) {
    sc::Reset();
    WindowHandle w = PrepareCalendar();
    Select(w, 20);
    c.queue();
    std::vector<Seen> seen = RunLoop(w);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], c.first);
  }

  // Enter presses the default button; the calendar window has none, so there
  // it is dropped and the script runs dry.
  sc::Reset();
  WindowHandle calculator = PrepareCalculator();
  ASSERT_NE(calculator, nullptr);
  int equals = kEdition16 ? 32 : 31;
  sc::QueueKey(kEnter);
  EXPECT_EQ(RunLoop(calculator)[0], (Seen{kAccepted, equals, equals, 0}));
  sc::Reset();
  sc::QueueKey(kEnter);
  std::vector<Seen> seen = RunLoop(PrepareCalendar());
  EXPECT_EQ(seen, (std::vector<Seen>{{kCloseWindow, 0, 0, 0}}));
  EXPECT_TRUE(sc::LastWindow().ran_dry);
}

TEST_F(ScriptedBackend, AlertsAddRangesAndZeroZeroDropsThemAll) {
  WindowHandle w = PrepareCalendar();
  Alert(w, 33, 40);
  Alert(w, 13, 0);
  Alert(w, 290, 289);  // given high to low: the ends are swapped
  const sc::WindowRecord& r = sc::LastWindow();
  for (int key : {13, 33, 36, 40, 289, 290}) EXPECT_TRUE(r.IsAlerted(key)) << key;
  for (int key : {12, 14, 32, 41, 288, 291}) EXPECT_FALSE(r.IsAlerted(key)) << key;
  Alert(w, 0, 0);
  for (int key : {13, 33, 40}) EXPECT_FALSE(r.IsAlerted(key)) << key;
  Alert(w, 36, 0);
  RunLoop(w);

  // A window's alerts die with it: the next window starts with none.
  WindowHandle next = PrepareCalendar();
  EXPECT_FALSE(sc::LastWindow().IsAlerted(36));
  sc::QueueKey(runtime::Key::Home);
  EXPECT_EQ(RunLoop(next)[0].event, kCloseWindow);
}

// An alerted key matches by its code, the key and Shift, whatever Alt and
// Ctrl; AlertedKey hands out the stroke itself, modifiers and all, and no
// stroke for an event that is no alerted key.
TEST_F(ScriptedBackend, HandsOutTheAlertedStrokeWithItsModifiers) {
  const KeyStroke strokes[] = {
      {Key::Left, 0},
      {Key::Left, kModifierCtrl},
      {Key::Left, kModifierAlt | kModifierCtrl},
      {Key::Left, kModifierShift | kModifierAlt},
  };
  WindowHandle w = PrepareCalendar();
  Select(w, 20);
  Alert(w, kLeft, 0);
  Alert(w, kShiftLeft, 0);
  for (const KeyStroke& stroke : strokes) sc::QueueKey(stroke);
  sc::QueueAccept(47);
  std::vector<std::pair<Key, int>> read;
  std::vector<Seen> seen = RunLoop(w, [&](const Seen&) {
    const KeyStroke stroke = AlertedKey(w);
    read.emplace_back(stroke.key, stroke.modifiers);
  });
  EXPECT_EQ(seen, (std::vector<Seen>{{kAlertedKey, 20, 0, kLeft},
                                     {kAlertedKey, 20, 0, kLeft},
                                     {kAlertedKey, 20, 0, kLeft},
                                     {kAlertedKey, 20, 0, kShiftLeft},
                                     {kAccepted, 47, 47, 0},
                                     {kCloseWindow, 0, 0, 0}}));
  std::vector<std::pair<Key, int>> expected;
  for (const KeyStroke& stroke : strokes) expected.emplace_back(stroke.key, stroke.modifiers);
  expected.insert(expected.end(), 2, {Key::Unknown, 0});
  EXPECT_EQ(read, expected);
}

TEST_F(ScriptedBackend, DeliversPostedEventsInLaterTurnsBeforeTheScript) {
  WindowHandle w = PrepareCalendar();
  sc::QueueAccept(47);
  sc::QueueAccept(48);
  sc::QueueClose();
  int posts = 0;
  std::vector<Seen> seen = RunLoop(w, [&](const Seen& s) {
    if (s.accepted == 47 && posts++ == 0) {
      Post(w, kAccepted, 5);
      Post(w, kAccepted, 6);
    }
  });
  EXPECT_EQ(seen, (std::vector<Seen>{{kAccepted, 47, 47, 0},
                                     {kAccepted, 5, 5, 0},
                                     {kAccepted, 6, 6, 0},
                                     {kAccepted, 48, 48, 0},
                                     {kCloseWindow, 0, 0, 0}}));
  const sc::WindowRecord& r = sc::LastWindow();
  EXPECT_EQ(r.posted, (std::vector<std::pair<int, int>>{{kAccepted, 5}, {kAccepted, 6}}));
  EXPECT_FALSE(r.turns[0].posted);
  EXPECT_TRUE(r.turns[1].posted);
  EXPECT_TRUE(r.turns[2].posted);
  EXPECT_FALSE(r.turns[3].posted);
}

TEST_F(ScriptedBackend, RecordsPropertiesBoundValuesFocusAndCalls) {
  WindowHandle w = PrepareCalendar();
  ASSERT_NE(w, nullptr);
  Assign(title_, "Opening");
  SetTextProperty(w, 5, " 1 ");
  SetFontStyle(w, 5, 0x3000);
  sc::QueueAccept(48);
  sc::QueueAccept(47);
  std::vector<Seen> seen = RunLoop(w, [&](const Seen& s) {
    if (s.accepted == 48) {
      EXPECT_EQ(TextProperty(w, 5), " 1 ");
      EXPECT_EQ(TextProperty(w, 1), "&Today");  // a caption reads back as text
      Assign(title_, "After 48");
      SetTextProperty(w, 6, "");
      SetFontStyle(w, 6, 400);
      Select(w, 6);
    }
    if (s.accepted == 47) Assign(title_, "After 47");
  });
  const sc::WindowRecord& r = sc::LastWindow();
  EXPECT_EQ(r.shown_at_open[0], std::string(MakeText<25>("Opening").view()));
  ASSERT_EQ(r.turns.size(), 3u);
  EXPECT_EQ(r.turns[0].shown[0], std::string(MakeText<25>("After 48").view()));
  EXPECT_EQ(r.turns[1].shown[0], std::string(MakeText<25>("After 47").view()));
  EXPECT_EQ(r.turns[0].focus, 6);
  EXPECT_EQ(r.turns[0].decision, Decision::Skip);
  EXPECT_EQ(r.turns[2].decision, Decision::Leave);
  EXPECT_EQ(r.controls[2].text, "After 47");  // the title control: trimmed, cut to S15

  ASSERT_EQ(r.opening_writes.size(), 2u);
  EXPECT_EQ(r.opening_writes[0].control, 5);
  EXPECT_EQ(r.opening_writes[0].property, kPropertyText);
  EXPECT_EQ(r.opening_writes[1].style, 0x3000);
  ASSERT_EQ(r.turns[0].writes.size(), 2u);
  EXPECT_EQ(r.turns[0].writes[0].control, 6);
  EXPECT_EQ(r.turns[0].writes[1].property, kPropertyFontStyle);
  EXPECT_TRUE(r.turns[1].writes.empty());
  EXPECT_EQ(r.TextWrites(), 2);
  EXPECT_EQ(r.StyleWrites(), 2);
  EXPECT_EQ(r.controls[5].font_style, 0x3000);
  EXPECT_EQ(r.controls[6].font_style, 400);
  EXPECT_EQ(r.controls[7].font_style, 0);  // never written
  EXPECT_EQ(r.calls, (std::vector<std::string>{"prepare", "open", "close", "endloops", "free"}));
  EXPECT_EQ(sc::Calls().front(), "prepare CCALENDAR$SCREEN");
  EXPECT_EQ(r.errors, std::vector<std::string>{});
  EXPECT_TRUE(r.ran_dry);
}

TEST_F(ScriptedBackend, ShowsTheLinesOfABoundLineList) {
  if (!kEdition16) GTEST_SKIP() << "only the 16-bit calculator window has a list";
  WindowHandle w = PrepareCalculator();
  ASSERT_NE(w, nullptr);
  sc::QueueAccept(16);
  RunLoop(w, [&](const Seen&) { AppendLine(tape_, MakeText<25>("7 +")); });
  const sc::WindowRecord& r = sc::LastWindow();
  ASSERT_EQ(r.turns[0].lines.size(), 1u);
  EXPECT_EQ(r.turns[0].lines[0], std::string(MakeText<25>("7 +").view()));
  EXPECT_EQ(r.turns[0].shown.size(), 3u);
  EXPECT_EQ(r.lines_at_close.size(), 2u);  // the closing turn appended one more
}

TEST_F(ScriptedBackend, RefusesToPrepareWhatDoesNotMatchTheDescription) {
  FixedText<25> title = MakeText<25>("");
  FixedText<3> extra = MakeText<3>("");
  LineList list;
  struct Case {
    std::function<WindowHandle()> prepare;
    const char* error;
  };
  const Case cases[] = {
      {[&] { return PrepareWindow("DayKit$assort", "NO$SCREEN", {Bind(title)}); },
       "no window 'NO$SCREEN' in module 'DayKit$assort'"},
      {[&] { return PrepareWindow("Other", "CCALENDAR$SCREEN", {Bind(title)}); },
       "no window 'CCALENDAR$SCREEN' in module 'Other'"},
      {[&] { return PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {}); },
       "0 bound variables given, the window shows 1"},
      {[&] {
         return PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {Bind(title), Bind(extra)});
       },
       "2 bound variables given, the window shows 1"},
      {[&] { return PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {Bind(list)}); },
       "variable 1 does not fit control 2"},
  };
  for (const Case& c : cases) {
    sc::Reset();
    WindowHandle w = c.prepare();
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(sc::LastWindow().prepare_error, c.error);
    // A null handle is valid everywhere and closes at once.
    EXPECT_EQ(RunLoop(w), (std::vector<Seen>{{kCloseDown, 0, 0, 0}}));
    EXPECT_EQ(sc::LastWindow().calls, std::vector<std::string>{"prepare"});
  }
}

TEST_F(ScriptedBackend, RecordsMisuseInsteadOfFailingLater) {
  WindowHandle w = PrepareCalendar();
  OpenWindow(w);
  SetTextProperty(w, 52, "x");
  SetFontStyle(w, 0, 400);
  Select(w, 99);
  EXPECT_EQ(TextProperty(w, -1), "");
  CloseWindow(w);
  NextEvent(w);
  EndLoops(w);
  FreeWindow(w);
  SetTextProperty(w, 5, "x");
  FreeWindow(w);
  EXPECT_EQ(sc::LastWindow().errors,
            (std::vector<std::string>{
                "text of control 52, which is none", "font of control 0, which is none",
                "select of control 99, which is none", "text read of control -1, which is none",
                "event after close", "text property after free", "freed twice"}));
}

// A popup that never leaves still gets out: after the script runs dry, the
// loop is reported over whatever the popup decides, and so after a runaway.
TEST_F(ScriptedBackend, NeverLetsALoopHang) {
  WindowHandle w = PrepareCalendar();
  OpenWindow(w);
  sc::QueueAccept(5);
  int turns = 0;
  while (true) {
    NextEvent(w);
    ++turns;
    if (EndTurn(w, Decision::Continue)) break;
  }
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(sc::LastWindow().errors,
            std::vector<std::string>{"did not leave on the closing event"});

  sc::Reset();
  w = PrepareCalendar();
  OpenWindow(w);
  sc::QueueAccept(5);
  turns = 0;
  while (true) {
    NextEvent(w);
    Post(w, kAccepted, 5);  // feeds itself forever
    if (EndTurn(w, Decision::Skip)) break;
    ++turns;
  }
  EXPECT_EQ(turns, sc::kMaxTurns);
}

TEST_F(ScriptedBackend, CallsTheHookAsEachTurnBegins) {
  std::vector<int> turns;
  sc::SetTurnHook([&](int turn) {
    turns.push_back(turn);
    if (turn == 1) sc::QueueAccept(50);  // acts mid-run
  });
  sc::QueueAccept(49);
  std::vector<Seen> seen = RunLoop(PrepareCalendar());
  EXPECT_EQ(seen, (std::vector<Seen>{
                      {kAccepted, 49, 49, 0}, {kAccepted, 50, 50, 0}, {kCloseWindow, 0, 0, 0}}));
  EXPECT_EQ(turns, (std::vector<int>{0, 1, 2}));
}

TEST_F(ScriptedBackend, KeepsTheClipboard) {
  EXPECT_EQ(Clipboard(), "");
  sc::SetClipboardText("12.5\n");
  EXPECT_EQ(Clipboard(), "12.5\n");
  SetClipboard("-2.5             ");
  EXPECT_EQ(sc::ClipboardText(), "-2.5             ");
  EXPECT_EQ(sc::ClipboardWrites(), 1);
}

}  // namespace
}  // namespace daykit::runtime

// The calculator under a host locale whose decimal point is "," (de_DE) or
// whose letters fold otherwise (tr_TR): every display, clipboard text, tape
// line and result is the one the "C" locale gives, for the engine driven
// directly and for the popup on the scripted window backend.
#include "tests/support/host_locale.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "runtime/backends/scripted/scripted_backend.h"
#include "tests/calculator/engine_driver.h"

namespace daykit::calculator::testkit {
namespace {

namespace scripted = daykit::scripted;
using daykit::testkit::ClassicLocaleAtExit;
using daykit::testkit::HostLocales;
using daykit::testkit::SetHostLocale;

// Key sequences with fractions, chains, memory, powers, square roots and
// clipboard round trips; then random ones.
std::vector<std::string> Sequences() {
  std::vector<std::string> out = {
      "2 + 3 = + 1 =",        "9 Sqrt =",
      "2 / 3 = Copy",         "12.50 * 1.5 = M+ MR Copy",
      "2 Pow .5 = Copy",      "1 - .9 - .1 =",
      "24691357802469 / 2 =", "5 Neg / 4 = Copy Paste + 1 =",
      "Paste * 2 =",          ".00000000001 / 3 =",
  };
  const std::vector<std::string> names = {"0",  "1",  "2",   "5",    "7",     "9",   ".",
                                          "+",  "-",  "*",   "/",    "=",     "Pow", "Sqrt",
                                          "M+", "MR", "Neg", "Copy", "Paste", "BS",  "CE"};
  std::mt19937 random(1);
  std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
  for (int i = 0; i < 200; ++i) {
    std::string keys;
    for (int press = 0; press < 20; ++press) keys += names[pick(random)] + " ";
    out.push_back(keys);
  }
  return out;
}

// What a run shows and hands on, press by press.
struct Trace {
  std::vector<std::string> displays;
  std::vector<std::string> clipboards;
  std::vector<std::vector<std::string>> tapes;
  std::vector<std::uint64_t> accumulators;  // bit patterns: NaN matches NaN
  std::vector<std::string> flags;

  bool operator==(const Trace&) const = default;
};

Trace EngineTrace(const std::string& keys) {
  Trace trace;
  EngineRun run;
  run.clipboard = "$1,234.50";
  for (int control : Controls(keys)) {
    run.PressControl(control);
    trace.displays.emplace_back(run.state.display.view());
    trace.clipboards.push_back(run.clipboard);
    trace.tapes.push_back(TapeLines(run.state));
    trace.accumulators.push_back(std::bit_cast<std::uint64_t>(run.state.accumulator));
    trace.flags.emplace_back(run.state.memory_flag.view());
  }
  return trace;
}

// The popup's bound texts after every turn, then the clipboard and the result.
Trace PopupTrace(const std::string& keys) {
  scripted::Reset();
  scripted::SetClipboardText("$1,234.50");
  for (int control : Controls(keys)) scripted::QueueAccept(control);
  scripted::QueueClose(runtime::kCloseWindow);
  Trace trace;
  trace.accumulators.push_back(std::bit_cast<std::uint64_t>(Calculator(0.0)));
  const scripted::WindowRecord& w = scripted::LastWindow();
  EXPECT_TRUE(w.prepare_error.empty()) << w.prepare_error;
  for (const scripted::Turn& turn : w.turns) {
    for (const std::string& text : turn.shown) trace.displays.push_back(text);
  }
  trace.clipboards.push_back(scripted::ClipboardText());
  return trace;
}

template <typename Run>
void ExpectSameUnderHostLocales(Run run) {
  const std::vector<std::string> sequences = Sequences();
  std::vector<Trace> classic;
  for (const std::string& keys : sequences) classic.push_back(run(keys));
  ClassicLocaleAtExit restore;
  for (const std::string& locale : HostLocales()) {
    if (!SetHostLocale(locale)) GTEST_SKIP() << "the locale " << locale << " cannot be had";
    if (locale.starts_with("de_DE")) {
      ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the host locale is not in force";
    }
    for (std::size_t i = 0; i < sequences.size(); ++i) {
      SCOPED_TRACE(locale + ": keys [" + sequences[i] + "]");
      EXPECT_TRUE(run(sequences[i]) == classic[i]);
    }
  }
}

TEST(HostLocale, EngineShowsAndComputesAsInTheClassicLocale) {
  ExpectSameUnderHostLocales(EngineTrace);
}

TEST(HostLocale, PopupShowsAndReturnsAsInTheClassicLocale) {
  ExpectSameUnderHostLocales(PopupTrace);
}

// The worked case: with a "," decimal point 2 + 3 = once showed [50000000000000.].
TEST(HostLocale, TwoPlusThreeIsFive) {
  ClassicLocaleAtExit restore;
  for (const std::string& locale : HostLocales()) {
    if (!SetHostLocale(locale)) GTEST_SKIP() << "the locale " << locale << " cannot be had";
    EngineRun run;
    run.Press("2 + 3 =");
    EXPECT_EQ(Shown(run.state), "5.") << locale;
    EXPECT_EQ(run.state.accumulator, 5.0) << locale;
  }
}

}  // namespace
}  // namespace daykit::calculator::testkit

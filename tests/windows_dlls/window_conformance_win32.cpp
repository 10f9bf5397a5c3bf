// The conformance table on the Win32 backend under Wine: the input of each
// case is sent with the system's own input while the loop is not yet taking
// messages, so the dialog finds it all queued at once.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "runtime/window_services/window_description.h"
#include "tests/windows_dlls/popup_window.h"
#undef FindWindow  // the description lookup, not the API
#include "tests/support/window_conformance.h"

namespace daykit::conformance {
namespace {

std::wstring WideTitle(const std::string& title) {
  return std::wstring(title.begin(), title.end());
}

void SendAhead(const Case& c, const std::vector<Input>& input) {
  std::optional<runtime::WindowDescription> d =
      runtime::FindWindow("DayKit$assort", c.calculator ? "CALCULATOR$SCREEN" : "CCALENDAR$SCREEN");
  ASSERT_TRUE(d.has_value());
  std::atomic<bool> give_up{false};
  HWND dialog = test::WaitForPopup(WideTitle(d->title).c_str(), give_up);
  ASSERT_NE(dialog, nullptr) << c.name;
  ASSERT_TRUE(test::BringToFront(dialog)) << c.name;
  for (const Input& i : input) {
    if (i.kind == Input::Key) {
      test::PressKey(static_cast<WORD>(i.value));
      continue;
    }
    for (const runtime::ControlDescription& control : d->controls) {
      if (control.number == i.value)
        test::ClickAt(dialog, control.x + control.width / 2, control.y + control.height / 2);
    }
  }
}

TEST(WindowConformance, Win32BackendFollowsTheTable) {
  EXPECT_EQ(TableFailures(SendAhead), std::vector<std::string>{});
  EXPECT_EQ(RuleFailures(), std::vector<std::string>{});
}

}  // namespace
}  // namespace daykit::conformance

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

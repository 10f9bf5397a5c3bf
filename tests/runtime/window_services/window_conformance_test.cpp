// The conformance table on the scripted backend, whose script is the user's
// input queued before the popup runs.
#include "tests/support/window_conformance.h"

#include <gtest/gtest.h>

#include "runtime/backends/scripted/scripted_backend.h"

namespace daykit::conformance {
namespace {

void QueueInput(const Case&, const std::vector<Input>& input) {
  for (const Input& i : input) {
    if (i.kind == Input::Click)
      scripted::QueueAccept(i.value);
    else
      scripted::QueueKey(i.value);
  }
}

TEST(WindowConformance, ScriptedBackendFollowsTheTable) {
  for (const Case& c : Cases()) {
    scripted::Reset();
    EXPECT_EQ(RunCase(c, QueueInput), Expected(c)) << c.name;
    EXPECT_EQ(scripted::LastWindow().errors, std::vector<std::string>{}) << c.name;
    EXPECT_EQ(scripted::PendingActions(), 0) << c.name;
  }
  scripted::Reset();
}

TEST(WindowConformance, ScriptedBackendKeepsTheRulesWithoutInput) {
  scripted::Reset();
  EXPECT_EQ(RuleFailures(), std::vector<std::string>{});
  scripted::Reset();
}

}  // namespace
}  // namespace daykit::conformance

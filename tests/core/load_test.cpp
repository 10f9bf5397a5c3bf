// Loading and unloading both editions against the run-time's registration
// table, which the static test build can see.
#include "core/load.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/edition.h"
#include "testing/registration_probe.h"

namespace daykit::core {
namespace {

using testing::ProbeRegistration;
using testing::ResetRegistration;
using testing::SetStartupFaults;

class Load : public ::testing::Test {
 protected:
  void SetUp() override { ResetRegistration(); }
  void TearDown() override { ResetRegistration(); }

  char instance_ = 0;
  InstanceHandle handle() { return &instance_; }
};

const char* ExpectedModule() {
  return kEdition16 ? "DAYKIT16" : "DAYKIT32";
}

TEST_F(Load, AttachRegistersAndInitialisesServices) {
  EXPECT_EQ(EntryRoutine(handle(), kProcessAttach, nullptr), 1);
  const testing::RegistrationProbe p = ProbeRegistration(handle());
  EXPECT_EQ(p.registrations, 1);
  EXPECT_EQ(p.services_ready, 1);
  ASSERT_NE(p.module_name, nullptr);
  EXPECT_STREQ(p.module_name, ExpectedModule());
  EXPECT_EQ(Module().initialise, &InitialiseLibrary);

  EXPECT_EQ(EntryRoutine(handle(), kProcessDetach, nullptr), 1);
  EXPECT_EQ(ProbeRegistration(handle()).registrations, 0);
}

TEST_F(Load, AttachAnswersOneWhateverTheRegistrationDoes) {
  // A null instance is refused by the run-time; the attach still succeeds.
  EXPECT_EQ(EntryRoutine(nullptr, kProcessAttach, nullptr), 1);
  EXPECT_EQ(ProbeRegistration(nullptr).registrations, 0);
  // So is a registration beyond the table's capacity.
  char others[8];
  for (char& o : others) EXPECT_EQ(EntryRoutine(&o, kProcessAttach, nullptr), 1);
  EXPECT_EQ(EntryRoutine(handle(), kProcessAttach, nullptr), 1);
  EXPECT_EQ(ProbeRegistration(handle()).registrations, 0);
}

TEST_F(Load, ThreadReasonsDoNothing) {
  EXPECT_EQ(EntryRoutine(handle(), kProcessAttach, nullptr), 1);
  for (unsigned long reason : {kThreadAttach, kThreadDetach, 99ul}) {
    EXPECT_EQ(EntryRoutine(handle(), reason, nullptr), 1);
    EXPECT_EQ(ProbeRegistration(handle()).registrations, 1) << reason;
  }
  EXPECT_EQ(EntryRoutine(handle(), kProcessDetach, nullptr), 1);
  EXPECT_EQ(ProbeRegistration(handle()).registrations, 0);
  // A detach without an attach leaves the table as it is.
  EXPECT_EQ(EntryRoutine(handle(), kProcessDetach, nullptr), 1);
  EXPECT_EQ(ProbeRegistration(handle()).registrations, 0);
}

// Only phase 0 sets the services up: a module whose callback passes another
// phase on to the library's routine is registered without them.
TEST_F(Load, OnlyPhaseZeroInitialises) {
  for (int phase : {1, 2, -1, 0}) {
    ResetRegistration();
    static int s_phase;
    s_phase = phase;
    const runtime::ModuleRecord module{"probe", [](int) { InitialiseLibrary(s_phase); }};
    ASSERT_TRUE(runtime::RegisterModule(handle(), module));
    EXPECT_EQ(ProbeRegistration(handle()).services_ready, phase == 0 ? 1 : 0) << phase;
  }
}

// The 16-bit start-up routine: heap, start-up call, registration.
TEST_F(Load, LibraryStartup) {
  struct Case {
    std::uint16_t heap_size;
    bool heap_fails, startup_fails;
    int result, heap_inits, startup_calls, registrations;
  } cases[] = {
      {1024, false, false, 1, 1, 1, 1},
      {0, false, false, 1, 0, 1, 1},    // no heap: none is initialised
      {0, true, false, 1, 0, 1, 1},     // so its failure cannot happen
      {1024, true, false, 0, 1, 0, 0},  // heap fails: no start-up call, no registration
      {1024, false, true, 0, 1, 1, 0},  // start-up call gives 0: not registered
      {0, false, true, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    ResetRegistration();
    SetStartupFaults(c.heap_fails, c.startup_fails);
    EXPECT_EQ(LibraryStartup(handle(), 0x1234, c.heap_size), c.result) << c.heap_size;
    const testing::RegistrationProbe p = ProbeRegistration(handle());
    EXPECT_EQ(p.heap_inits, c.heap_inits);
    EXPECT_EQ(p.startup_calls, c.startup_calls);
    EXPECT_EQ(p.registrations, c.registrations);
    EXPECT_EQ(p.services_ready, c.registrations);
    if (c.heap_inits) {
      EXPECT_EQ(p.heap_size, c.heap_size);
    }
    if (c.startup_calls) {
      EXPECT_EQ(p.startup_args[0], 257);
      EXPECT_EQ(p.startup_args[1], 500);
      EXPECT_EQ(p.startup_args[2], 0);
    }
  }
}

// Without an unload routine a second load would register twice; each unload
// removes one registration.
TEST_F(Load, SixteenBitUnloadDeregisters) {
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_EQ(LibraryStartup(handle(), 0, kLocalHeapSize), 1);
    EXPECT_EQ(ProbeRegistration(handle()).registrations, 1) << cycle;
    LibraryUnload(handle());
    EXPECT_EQ(ProbeRegistration(handle()).registrations, 0) << cycle;
  }
}

// What the shared object's constructor and destructor run: this edition's
// routine, chosen when it was compiled.
TEST_F(Load, EditionRoutine) {
  EXPECT_EQ(LoadEdition(handle()), 1);
  testing::RegistrationProbe p = ProbeRegistration(handle());
  EXPECT_EQ(p.registrations, 1);
  EXPECT_STREQ(p.module_name, ExpectedModule());
  EXPECT_EQ(p.startup_calls, kEdition16 ? 1 : 0);
  EXPECT_EQ(p.heap_inits, kEdition16 ? 1 : 0);
  UnloadEdition(handle());
  EXPECT_EQ(ProbeRegistration(handle()).registrations, 0);

  // Only the 16-bit load can fail.
  SetStartupFaults(true, true);
  EXPECT_EQ(LoadEdition(handle()), kEdition16 ? 0 : 1);
  EXPECT_EQ(ProbeRegistration(handle()).registrations, kEdition16 ? 0 : 1);
  UnloadEdition(handle());
  EXPECT_EQ(ProbeRegistration(handle()).registrations, 0);
}

}  // namespace
}  // namespace daykit::core

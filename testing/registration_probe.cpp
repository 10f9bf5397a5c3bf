/*
 * Replaces the two start-up steps with recorders and reads back what they saw. Both steps write to
 * one shared record, which ProbeRegistration copies out beside what it gathers from the
 * registration table. Record and table persist between tests, so ResetRegistration belongs before
 * a scenario, with SetStartupFaults after it, because a reset clears the faults too.
 */
#include "testing/registration_probe.h"

#include "runtime/registration_table.h"

namespace daykit {
namespace {

struct StartupRecord {
  int heap_inits;
  std::uint16_t heap_size;
  int startup_calls;
  int startup_args[3];
  bool heap_fails;
  bool startup_call_fails;
};

StartupRecord g_startup;

}  // namespace

// The test build's start-up steps, in place of the shipped library's.
bool runtime::InitialiseLocalHeap(std::uint16_t, std::uint16_t heap_size) {
  // Counted before the fault is looked at, so a step made to fail still shows up in the probe.
  ++g_startup.heap_inits;
  g_startup.heap_size = heap_size;
  return !g_startup.heap_fails;
}

bool runtime::LibraryStartupCall(int version, int stack_size, int flags) {
  ++g_startup.startup_calls;
  g_startup.startup_args[0] = version;
  g_startup.startup_args[1] = stack_size;
  g_startup.startup_args[2] = flags;
  return !g_startup.startup_call_fails;
}

testing::RegistrationProbe testing::ProbeRegistration(runtime::InstanceHandle instance) {
  RegistrationProbe probe{};
  const runtime::RegistrationTable& table = runtime::RegistrationsTestOnly();
  for (int i = 0; i < table.count; ++i) {
    const runtime::Registration& r = table.entries[i];
    if (r.instance != instance) continue;
    ++probe.registrations;
    probe.services_ready += r.services_ready;
    // Overwritten on each match, so the last matching entry in table order gives the name.
    probe.module_name = r.module->name;
  }
  probe.heap_inits = g_startup.heap_inits;
  probe.heap_size = g_startup.heap_size;
  probe.startup_calls = g_startup.startup_calls;
  for (int i = 0; i < 3; ++i) probe.startup_args[i] = g_startup.startup_args[i];
  return probe;
}

void testing::ResetRegistration() {
  runtime::ClearRegistrationsTestOnly();
  g_startup = StartupRecord{};
}

void testing::SetStartupFaults(bool heap_fails, bool startup_call_fails) {
  g_startup.heap_fails = heap_fails;
  g_startup.startup_call_fails = startup_call_fails;
}

}  // namespace daykit

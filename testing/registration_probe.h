// What tests observe and steer of the registration with the run-time: the
// table, and the 16-bit start-up steps, which the test build records and can
// make fail.
#pragma once

#include <cstdint>

#include "runtime/registration.h"

namespace daykit::testing {

struct RegistrationProbe {
  int registrations;        // live registrations of the instance asked about
  int services_ready;       // of those, the ones whose services are set up
  const char* module_name;  // module of the latest of them, null when none
  int heap_inits;           // InitialiseLocalHeap calls since the last reset
  std::uint16_t heap_size;  // heap size of the latest of them
  int startup_calls;        // LibraryStartupCall calls since the last reset
  int startup_args[3];      // arguments of the latest of them
};
RegistrationProbe ProbeRegistration(runtime::InstanceHandle instance);

// Clears the table and the counters, and makes the two start-up steps succeed.
void ResetRegistration();

// Makes InitialiseLocalHeap and LibraryStartupCall fail from now on (or not).
void SetStartupFaults(bool heap_fails, bool startup_call_fails);

}  // namespace daykit::testing

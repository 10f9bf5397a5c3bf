// The table behind registration.h: one row per registration, the only state
// that outlives a call. It is registration.cpp's own; tests read and clear it
// through the two hooks below, and nothing else does.
#pragma once

#include "runtime/registration.h"

namespace daykit::runtime {

struct Registration {
  InstanceHandle instance;
  const ModuleRecord* module;
  bool services_ready;
};

inline constexpr int kRegistrationCapacity = 8;

struct RegistrationTable {
  Registration entries[kRegistrationCapacity];
  int count;
  InstanceHandle registering;  // whose module is being called back, or null
};

// The table as it stands, for a test to read.
const RegistrationTable& RegistrationsTestOnly();
// Empties the table, as before the first registration.
void ClearRegistrationsTestOnly();

}  // namespace daykit::runtime

// The table behind registration.h: one row per registration, the only state
// that outlives a call. Declared here so that the tests' probe can read it.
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

// Zero-initialised before any constructor runs, so a library's load routine
// may register from its own constructor.
extern RegistrationTable g_registrations;

}  // namespace daykit::runtime

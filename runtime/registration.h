// Registration of a library with the run-time services: what the library's
// load and unload routines call.
//
// The run-time keeps one small table of registrations per loaded library image:
// the only state that outlives a call, from load to unload.
#pragma once

#include <cstdint>

namespace daykit::runtime {

using InstanceHandle = void*;

// What a library hands over when it registers.
struct ModuleRecord {
  const char* name;
  void (*initialise)(int phase);  // called back with phase 0 on registration
};

// Adds a registration and calls module.initialise(0) back. False, with nothing
// added, for a null instance or when the table (8 entries) is full.
bool RegisterModule(InstanceHandle instance, const ModuleRecord& module);
// Removes the instance's oldest registration and releases its services; nothing
// when it has none.
void DeregisterModule(InstanceHandle instance);

// Sets up the run-time services for a registered library (phase 0).
void InitialiseServices(InstanceHandle instance);

// The instance whose registration is calling its module back; null outside
// RegisterModule.
InstanceHandle RegisteringInstance();

// 16-bit start-up: the local heap over the data segment, and the run-time's
// start-up call for a library; each returns false on failure.
bool InitialiseLocalHeap(std::uint16_t data_segment, std::uint16_t heap_size);
bool LibraryStartupCall(int version, int stack_size, int flags);

// What tests observe and steer. Hidden like everything but the entry points:
// reachable only where the library is linked statically.
struct RegistrationProbe {
  int registrations;        // live registrations of the instance asked about
  int services_ready;       // of those, the ones whose services are set up
  const char* module_name;  // module of the latest of them, null when none
  int heap_inits;           // InitialiseLocalHeap calls since the last reset
  std::uint16_t heap_size;  // heap size of the latest of them
  int startup_calls;        // LibraryStartupCall calls since the last reset
  int startup_args[3];      // arguments of the latest of them
};
RegistrationProbe ProbeRegistration(InstanceHandle instance);
// Clears the table and the counters, and makes the two start-up steps succeed.
void ResetRegistration();
// Makes InitialiseLocalHeap and LibraryStartupCall fail from now on (or not).
void SetStartupFaults(bool heap_fails, bool startup_call_fails);

}  // namespace daykit::runtime

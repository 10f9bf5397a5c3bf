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
// start-up call for a library; each returns false on failure. The shipped
// library's are in library_startup.cpp; the test build links its own, which
// record their calls and fail on demand.
bool InitialiseLocalHeap(std::uint16_t data_segment, std::uint16_t heap_size);
bool LibraryStartupCall(int version, int stack_size, int flags);

}  // namespace daykit::runtime

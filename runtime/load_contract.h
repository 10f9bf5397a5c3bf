// The load contract: what a library's load routine does before any of its
// entry points may be called, and what the run-time records of it.
//
//   32-bit edition: the entry routine registers the library at process attach
//     (RegisterModule) and answers 1 whatever the registration does.
//   16-bit edition: the start-up routine initialises the local heap when its
//     heap size is non-zero, then makes the run-time's start-up call
//     (257, 500, 0); a failure of either fails the load (0). Then it registers.
//   Both: the registration calls the module back with phase 0, and the module
//     sets up its services (InitialiseServices), which marks its registration
//     services_ready; unload deregisters.
//
// The shipped library's start-up steps are in library_startup.cpp; the test
// build links its own, which record their calls and fail on demand.
#pragma once

#include <cstdint>

namespace daykit::runtime {

using InstanceHandle = void*;

// What a library hands over when it registers.
struct ModuleRecord {
  const char* name;
  void (*initialise)(int phase);  // called back with phase 0 on registration
};

// Sets up the run-time services for a registered library (phase 0): marks the
// instance's newest registration services_ready.
void InitialiseServices(InstanceHandle instance);

// 16-bit start-up: the local heap over the data segment, and the run-time's
// start-up call for a library; each returns false on failure.
bool InitialiseLocalHeap(std::uint16_t data_segment, std::uint16_t heap_size);
bool LibraryStartupCall(int version, int stack_size, int flags);

}  // namespace daykit::runtime

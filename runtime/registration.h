// Registration of a library with the run-time services: what the library's
// load and unload routines call.
#pragma once

#include <cstdint>

namespace daykit::runtime {

using InstanceHandle = void*;

// What a library hands over when it registers.
struct ModuleRecord {
  const char* name;
  void (*initialise)(int phase);  // called back with phase 0 on registration
};

bool RegisterModule(InstanceHandle instance, const ModuleRecord& module);
void DeregisterModule(InstanceHandle instance);

// Sets up the run-time services for a registered library (phase 0).
void InitialiseServices(InstanceHandle instance);

// 16-bit start-up: the local heap over the data segment, and the run-time's
// start-up call for a library; each returns false on failure.
bool InitialiseLocalHeap(std::uint16_t data_segment, std::uint16_t heap_size);
bool LibraryStartupCall(int version, int stack_size, int flags);

}  // namespace daykit::runtime

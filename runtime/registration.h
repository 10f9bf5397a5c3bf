// Registration of a library with the run-time services: what the library's
// load and unload routines call.
//
// The run-time keeps one small table of registrations per loaded library image:
// the only state that outlives a call, from load to unload.
#pragma once

#include "runtime/load_contract.h"

namespace daykit::runtime {

// Adds a registration and calls module.initialise(0) back. False, with nothing
// added, for a null instance or when the table (8 entries) is full.
bool RegisterModule(InstanceHandle instance, const ModuleRecord& module);
// Removes the instance's oldest registration and releases its services; nothing
// when it has none.
void DeregisterModule(InstanceHandle instance);

// The instance whose registration is calling its module back; null outside
// RegisterModule.
InstanceHandle RegisteringInstance();

}  // namespace daykit::runtime

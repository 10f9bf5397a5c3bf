// Loading and unloading: the routines the loader conventions of each edition
// call, and the module record they register with the run-time services.
#pragma once

#include <cstdint>

#include "runtime/registration.h"

namespace daykit::core {

using runtime::InstanceHandle;

// Reasons of the 32-bit entry routine.
inline constexpr unsigned long kProcessDetach = 0;
inline constexpr unsigned long kProcessAttach = 1;
inline constexpr unsigned long kThreadAttach = 2;
inline constexpr unsigned long kThreadDetach = 3;

// The one module record; it names InitialiseLibrary.
const runtime::ModuleRecord& Module();

// Called back by the run-time with a phase: 0 sets up its services for this
// library; every other phase does nothing.
void InitialiseLibrary(int phase);

// 32-bit entry routine. Attach registers and answers 1 whatever the
// registration does; detach deregisters; thread reasons do nothing. Answers 1.
int EntryRoutine(InstanceHandle instance, unsigned long reason, void* reserved);

// 16-bit start-up routine: a non-zero heap size initialises the local heap
// (0 on failure); the run-time's start-up call (257, 500, 0) must not give 0
// (0 when it does); then registers and answers 1.
int LibraryStartup(InstanceHandle instance, std::uint16_t data_segment, std::uint16_t heap_size);

// 16-bit unload: deregisters, so that loading the library again does not leave
// a second registration behind.
void LibraryUnload(InstanceHandle instance);

// What the shared object's constructor and destructor run: the routines of the
// edition being compiled. Load answers what the edition's routine answers.
int LoadEdition(InstanceHandle instance);
void UnloadEdition(InstanceHandle instance);

// The local heap size the 16-bit edition declares to its start-up routine.
inline constexpr std::uint16_t kLocalHeapSize = 1024;

}  // namespace daykit::core

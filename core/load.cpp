/*
 * Registers the library's module record with the run-time on load and deregisters it on unload.
 * LoadEdition and UnloadEdition choose the path at compile time: LibraryStartup and LibraryUnload
 * for the 16-bit edition, EntryRoutine with the matching reason otherwise. The record carries
 * InitialiseLibrary, through which the run-time calls back to have its services set up.
 */
#include "core/load.h"

#include "runtime/edition.h"

namespace daykit::core {

const runtime::ModuleRecord& Module() {
  static constexpr runtime::ModuleRecord kModule{kEdition16 ? "DAYKIT16" : "DAYKIT32",
                                                 &InitialiseLibrary};
  return kModule;
}

void InitialiseLibrary(int phase) {
  if (phase == 0) runtime::InitialiseServices(runtime::RegisteringInstance());
}

int EntryRoutine(InstanceHandle instance, unsigned long reason, void*) {
  switch (reason) {
    case kProcessAttach:
      runtime::RegisterModule(instance, Module());  // the answer is 1 regardless
      break;
    case kProcessDetach:
      runtime::DeregisterModule(instance);
      break;
    default:  // thread attach and detach
      break;
  }
  return 1;
}

int LibraryStartup(InstanceHandle instance, std::uint16_t data_segment, std::uint16_t heap_size) {
  // Both checks come before registration, so a start-up that answers 0 leaves no module
  // registered. A zero heap size skips the heap and is no failure.
  if (heap_size != 0 && !runtime::InitialiseLocalHeap(data_segment, heap_size)) return 0;
  if (!runtime::LibraryStartupCall(257, 500, 0)) return 0;
  runtime::RegisterModule(instance, Module());
  return 1;
}

void LibraryUnload(InstanceHandle instance) {
  runtime::DeregisterModule(instance);
}

int LoadEdition(InstanceHandle instance) {
  if constexpr (kEdition16) {
    return LibraryStartup(instance, 0, kLocalHeapSize);
  } else {
    return EntryRoutine(instance, kProcessAttach, nullptr);
  }
}

void UnloadEdition(InstanceHandle instance) {
  if constexpr (kEdition16) {
    LibraryUnload(instance);
  } else {
    EntryRoutine(instance, kProcessDetach, nullptr);
  }
}

}  // namespace daykit::core

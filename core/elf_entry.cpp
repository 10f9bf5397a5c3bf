// The shared object's load and unload: the constructor and destructor run the
// edition's entry routines, as a loader with entry-routine conventions would.
#include "core/load.h"

namespace {

// The instance handle: an address inside this loaded image, distinct for each
// library loaded into the process.
char g_instance;

__attribute__((constructor)) void LoadLibrary() {
  daykit::core::LoadEdition(&g_instance);
}

__attribute__((destructor)) void UnloadLibrary() {
  daykit::core::UnloadEdition(&g_instance);
}

}  // namespace

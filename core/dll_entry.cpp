// The DLL's entry routine: the loader calls it with the instance handle and a
// reason. The 32-bit edition's routine takes the reasons as they come; the
// 16-bit edition has a start-up routine instead, run at process attach, whose
// 0 fails the load, and deregisters at process detach.
#include <windows.h>

#include "runtime/edition.h"
#include "core/load.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  using namespace daykit::core;
  if constexpr (daykit::kEdition16) {
    if (reason == kProcessAttach) return LoadEdition(instance) != 0 ? TRUE : FALSE;
    if (reason == kProcessDetach) UnloadEdition(instance);
    return TRUE;
  } else {
    return EntryRoutine(instance, reason, reserved) != 0 ? TRUE : FALSE;
  }
}

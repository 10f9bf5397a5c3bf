/* A DLL planted where a careless host would load it from (the current
 * folder), under an edition's name: loading it says so on standard output.
 * It exports nothing, so a host that loaded it then fails to bind. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  static const char kSaid[] = "the planted DLL was loaded\n";
  DWORD written = 0;
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH)
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kSaid, sizeof kSaid - 1, &written, NULL);
  return TRUE;
}

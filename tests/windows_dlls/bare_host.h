/* What the hosts linked against the kit's import libraries use of Windows,
 * declared here rather than taken from <windows.h>, so that they build for
 * MSVC's ABI with no Windows SDK and no C run-time: four kernel32 calls, the
 * linker name of an import's address slot, and one line to standard output. */
#ifndef DAYKIT_TESTS_BARE_HOST_H
#define DAYKIT_TESTS_BARE_HOST_H

#define HOST_WINAPI __stdcall
typedef void(HOST_WINAPI* HostProc)(void);
__declspec(dllimport) void* HOST_WINAPI GetModuleHandleA(const char* name);
__declspec(dllimport) HostProc HOST_WINAPI GetProcAddress(void* module, const char* name);
__declspec(dllimport) void* HOST_WINAPI GetStdHandle(unsigned long which);
__declspec(dllimport) int HOST_WINAPI WriteFile(void* file, const void* bytes, unsigned long count,
                                                unsigned long* written, void* overlapped);

/* An import's slot in the import address table is the symbol __imp_NAME
 * (with the leading underscore of C names on 32-bit x86). */
#if defined(__i386__) || defined(_M_IX86)
#define HOST_IMP_PREFIX "__imp__"
#else
#define HOST_IMP_PREFIX "__imp_"
#endif

static void HostSay(const char* text) {
  unsigned long length = 0, written = 0;
  while (text[length] != 0) ++length;
  WriteFile(GetStdHandle((unsigned long)-11), text, length, &written, 0);
}

/* Says `what`, then `name` and a line end; the status of a failed check. */
static int HostFail(const char* what, const char* name) {
  HostSay(what);
  HostSay(name);
  HostSay("\n");
  return 1;
}

#endif

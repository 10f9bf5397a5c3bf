/* A host where nobody can see its windows, as a service or a task run with
 * nobody logged on is: it makes a window station of its own (not visible, as
 * every station but the interactive one) with a desktop, moves into it, and
 * there
 *   hidden_station popups DLL 32|16   calls the DLL's popups, which must
 *       return their defined results at once: CCalendar(81457) is 81457,
 *       CCalendar(0) today (printed as "today SERIAL"), Calculator(0) 0
 *   hidden_station run "COMMAND LINE"   runs the command there and exits with
 *       its status, 124 when it has not ended after 30 seconds
 * Exits 2 when the station it made is visible after all (nothing is then
 * tested), 3 when a popup has not returned after 20 seconds. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "daykit.h"

static DWORD WINAPI GiveUp(LPVOID unused) {
  (void)unused;
  Sleep(20000);
  printf("a popup did not return within 20 s\n");
  fflush(stdout);
  ExitProcess(3);
  return 0;
}

static int EnterHiddenStation(void) {
  HWINSTA station = CreateWindowStationW(L"DayKitHidden", 0, WINSTA_ALL_ACCESS, NULL);
  USEROBJECTFLAGS flags = {0};
  DWORD needed = 0;
  HDESK desktop;
  if (station == NULL || !SetProcessWindowStation(station)) {
    printf("cannot make or enter a window station (error %lu)\n", GetLastError());
    return 0;
  }
  desktop = CreateDesktopW(L"Default", NULL, NULL, 0, GENERIC_ALL, NULL);
  if (desktop == NULL || !SetThreadDesktop(desktop)) {
    printf("cannot make or enter a desktop (error %lu)\n", GetLastError());
    return 0;
  }
  if (!GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags,
                                 &needed) ||
      (flags.dwFlags & WSF_VISIBLE) != 0) {
    printf("the new window station is visible: nothing tested\n");
    return 0;
  }
  return 1;
}

static int Popups(const char* dll, int edition) {
  DaykitEntryPoints daykit;
  HMODULE library = LoadLibraryExA(dll, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == NULL || daykit_bind_all(library, edition, &daykit) != 0) {
    printf("cannot load and bind %s\n", dll);
    return 1;
  }
  CreateThread(NULL, 0, GiveUp, NULL, 0, NULL);
  printf("CCalendar(81457) = %ld\n", (long)daykit.ccalendar(81457));
  printf("today %ld\n", (long)daykit.ccalendar(0));
  printf("Calculator(0) = %g\n", daykit.calculator(0.0));
  return 0;
}

static int Run(const char* command_line) {
  STARTUPINFOA startup;
  PROCESS_INFORMATION process;
  DWORD status = 1;
  char* line = _strdup(command_line);
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  startup.lpDesktop = "DayKitHidden\\Default";
  fflush(stdout);
  if (line == NULL ||
      !CreateProcessA(NULL, line, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
    printf("cannot run %s (error %lu)\n", command_line, GetLastError());
    return 1;
  }
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 124);
    printf("%s did not end within 30 s\n", command_line);
    return 124;
  }
  GetExitCodeProcess(process.hProcess, &status);
  return (int)status;
}

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "popups") == 0) {
    if (!EnterHiddenStation()) return 2;
    return Popups(argv[2], strcmp(argv[3], "16") == 0 ? DAYKIT_EDITION16 : DAYKIT_EDITION32);
  }
  if (argc == 3 && strcmp(argv[1], "run") == 0) {
    if (!EnterHiddenStation()) return 2;
    return Run(argv[2]);
  }
  fprintf(stderr, "usage: hidden_station popups DLL 32|16 | run \"COMMAND LINE\"\n");
  return 1;
}

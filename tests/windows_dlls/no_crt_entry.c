/* The start of a program linked without any C run-time (the MSVC-style host
 * of the import library test): it runs main and ends the process with its
 * status. _fltused is the symbol MSVC's ABI asks of every program that uses
 * floating point, normally given by the run-time. */
__declspec(dllimport) void __stdcall ExitProcess(unsigned int status);
int main(void);
int _fltused = 0;

void __stdcall HostStart(void) {
  ExitProcess((unsigned int)main());
}

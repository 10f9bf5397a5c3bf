/* A host linked with the business-calendar DLL's import library, built as
 * import_library_host.c is (mingw-w64, and MSVC's ABI with no C run-time):
 * each of the eight imports bound by the loader to the DLL's export of that
 * name, and one calendar made, counted in and freed through them. */
#define DAYKIT_DECLARE_CADATE
#include "daykit_business.h"
#include "tests/windows_dlls/bare_host.h"

#define HOST_CALLS(X)             \
  X(daykit_busday_calendar_new)   \
  X(daykit_busday_calendar_free)  \
  X(daykit_is_busday)             \
  X(daykit_busday_count)          \
  X(daykit_busday_offset)         \
  X(daykit_busday_parse_weekmask) \
  X(daykit_busday_parse_roll)     \
  X(daykit_busday_message)
#define HOST_SLOT_(name) extern const HostProc slot_##name __asm__(HOST_IMP_PREFIX #name);
HOST_CALLS(HOST_SLOT_)

int main(void) {
  void* dll = GetModuleHandleA("daykit-business.dll");
  uint8_t weekmask[7];
  const DaykitDateSerial holidays[] = {81457}; /* Friday 5 January 2024 */
  DaykitBusdayCalendar* calendar = 0;
  int64_t count = 0;
  if (dll == 0) return HostFail("daykit-business.dll is not loaded with the program", "");
#define HOST_CHECK_(name) \
  if (slot_##name != GetProcAddress(dll, #name)) return HostFail("import not bound: ", #name);
  HOST_CALLS(HOST_CHECK_)
  if (daykit_busday_parse_weekmask("Mon Tue Wed Thu Fri", weekmask) != DAYKIT_BUSDAY_OK ||
      daykit_busday_calendar_new(weekmask, holidays, 1, &calendar) != DAYKIT_BUSDAY_OK)
    return HostFail("no calendar", "");
  /* January 2024 has 23 weekdays, one of them the holiday. */
  if (daykit_busday_count(calendar, 81453, 81484, &count) != DAYKIT_BUSDAY_OK || count != 22)
    return HostFail("January 2024 does not count 22 business days", "");
  daykit_busday_calendar_free(calendar);
  HostSay("8 imports bound from daykit-business.dll, January 2024 counts 22\n");
  return 0;
}

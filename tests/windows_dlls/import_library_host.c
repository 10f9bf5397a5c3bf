/* A host linked with an edition's import library, as a Windows developer
 * links one from the kit: it includes only daykit.h and calls the entry
 * points by their names. Built with mingw-w64 against libdaykitE.dll.a, and
 * for MSVC's ABI against daykitE.lib with no C run-time at all; so it uses
 * nothing but the kernel32 calls of bare_host.h.
 *
 * It checks that each of the fourteen imports was bound by the loader to the
 * entry point the DLL exports under that name's ordinal, and that the twelve
 * pure ones called through their imports give the results of the same
 * function called through the ordinal, over a sweep of arguments (a wrong
 * calling convention or struct return through the import shows there). Prints
 * one line and exits 0, or names the first entry point that differs. */
#define DAYKIT_DECLARE_CADATE
#include "daykit.h"
#include "tests/windows_dlls/bare_host.h"

#if defined(DAYKIT_EDITION_16)
#define HOST_DLL "daykit16.dll"
#else
#define HOST_DLL "daykit32.dll"
#endif

/* The import address table's slot of each entry point. */
#define HOST_TEXT_(x) #x
#define HOST_TEXT(x) HOST_TEXT_(x)
#define HOST_IMPORT_SLOT_(ordinal, name32, name16, stem, member, result, parameters) \
  extern const HostProc host_slot_##ordinal __asm__(                                 \
      HOST_IMP_PREFIX HOST_TEXT(DAYKIT_NAME(name32, name16)));
DAYKIT_EXPORT_TABLE(HOST_IMPORT_SLOT_)

static int SameText(DaykitText a, DaykitText b) {
  int i;
  for (i = 0; i < 12; ++i) {
    if (a.text[i] != b.text[i]) return 0;
  }
  return 1;
}

static uint32_t g_state = 2463534242u;
static uint32_t Next(void) {
  g_state ^= g_state << 13;
  g_state ^= g_state >> 17;
  g_state ^= g_state << 5;
  return g_state;
}
/* Dates around 1801..2099 mostly, and now and then anywhere in int32. */
static DaykitDateSerial AnyDate(void) {
  const uint32_t r = Next();
  return (r & 7) == 0 ? (DaykitDateSerial)Next() : (DaykitDateSerial)(r % 110000);
}

int main(void) {
  void* dll = GetModuleHandleA(HOST_DLL);
  HostProc by_ordinal[DAYKIT_EXPORT_COUNT + 1];
  const char* styles[] = {"A", "A  ", "a", "", "Full", 0};
  int ordinal, i;
  if (dll == 0) return HostFail("not loaded with the program: ", HOST_DLL);
  for (ordinal = 1; ordinal <= DAYKIT_EXPORT_COUNT; ++ordinal)
    by_ordinal[ordinal] = GetProcAddress(dll, (const char*)(uintptr_t)ordinal);

#define HOST_CHECK_SLOT_(ordinal, name32, name16, stem, member, result, parameters) \
  if (host_slot_##ordinal != by_ordinal[ordinal])                                   \
    return HostFail("import not bound to its ordinal: ", HOST_TEXT(DAYKIT_NAME(name32, name16)));
  DAYKIT_EXPORT_TABLE(HOST_CHECK_SLOT_)

#define HOST_BOUND(stem, ordinal) ((Daykit##stem##Fn)by_ordinal[ordinal])
#define HOST_SAME(call_direct, call_bound, same, name) \
  if (!(same(call_direct, call_bound))) return HostFail("differs through the import: ", name);
#define HOST_EQUAL(a, b) ((a) == (b))
  for (i = 0; i < 2000; ++i) {
    const DaykitDateSerial a = AnyDate(), b = AnyDate(), c = AnyDate();
    const char* style = styles[Next() % 6];
    const uint8_t flag = (uint8_t)(Next() % 3 == 0);
    const int32_t hhmm = (int32_t)(Next() % 12000) - 1000;
    const int16_t days = (int16_t)Next();
    const double value = (double)(int32_t)Next() / 1000.0, unit = (double)(Next() % 7) * 0.05;
    HOST_SAME(DAYKIT_NAME(ConvHours, CONVHOURS)(hhmm), HOST_BOUND(ConvHours, 1)(hhmm), HOST_EQUAL,
              "ConvHours")
    HOST_SAME(DOW(a, style, flag), HOST_BOUND(Dow, 2)(a, style, flag), SameText, "DOW")
    HOST_SAME(RDATE(a, b, c), HOST_BOUND(Rdate, 3)(a, b, c), HOST_EQUAL, "RDATE")
    HOST_SAME(MOY(a, style, flag), HOST_BOUND(Moy, 4)(a, style, flag), SameText, "MOY")
    HOST_SAME(CADATE(a, 0), HOST_BOUND(Cadate, 5)(a, 0), SameText, "CADATE")
    HOST_SAME(DAYKIT_NAME(SinceBOY, SINCEBOY)(a, 0), HOST_BOUND(SinceBoy, 6)(a, 0), HOST_EQUAL,
              "SinceBOY")
    HOST_SAME(DAYKIT_NAME(DaysEoy, DAYSEOY)(a, 0), HOST_BOUND(DaysEoy, 7)(a, 0), HOST_EQUAL,
              "DaysEoy")
    HOST_SAME(DAYKIT_NAME(QuarterYear, QUARTERYEAR)(a, b, flag),
              HOST_BOUND(QuarterYear, 8)(a, b, flag), HOST_EQUAL, "QuarterYear")
    HOST_SAME(DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(a, b, 0), HOST_BOUND(DaysBetween, 9)(a, b, 0),
              HOST_EQUAL, "DaysBetween")
    HOST_SAME(DAYKIT_NAME(WorkDays, WORKDAYS)(a, b, 0), HOST_BOUND(WorkDays, 10)(a, b, 0),
              HOST_EQUAL, "WorkDays")
    HOST_SAME(DAYKIT_NAME(BDate, BDATE)(a, days, flag), HOST_BOUND(BDate, 11)(a, days, flag),
              HOST_EQUAL, "BDate")
    HOST_SAME(DAYKIT_NAME(RoundOff, ROUNDOFF)(value, unit), HOST_BOUND(RoundOff, 14)(value, unit),
              HOST_EQUAL, "RoundOff")
  }
  /* One known answer, so that a sweep through two wrong paths cannot agree. */
  if (!SameText(CADATE(81457, 0), HOST_BOUND(Cadate, 5)(81457, 0)) ||
      CADATE(81457, 0).text[0] != '5' || CADATE(81457, 0).text[2] != 'J')
    return HostFail("CADATE(81457) is not 5-Jan-2024 in ", HOST_DLL);
  HostSay("14 imports bound from " HOST_DLL ", 12 agree with their ordinals\n");
  return 0;
}

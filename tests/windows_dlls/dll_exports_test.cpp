// Each DLL as a Windows host sees it: its export directory (the fourteen
// names of its edition under ordinals 1 to 14, nothing else), every entry
// point bound by name and by ordinal to the same address, and every one
// called through the ordinal with the C calling convention. The pure ones are
// compared with the same functions linked statically into this program, over
// a sweep of arguments; the popups give their defined results when closed at
// once (or when no window can be had).
//
// Arguments: the DLL of the edition this test is built for, then the other
// edition's DLL.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "daykit.h"
#include "tests/windows_dlls/popup_window.h"

namespace {

std::string g_dll;
std::string g_other_dll;

#if defined(DAYKIT_EDITION_16)
constexpr int kEdition = DAYKIT_EDITION16;
#else
constexpr int kEdition = DAYKIT_EDITION32;
#endif

// The export directory of a loaded module: name -> ordinal, and the ordinal range.
struct Exports {
  std::map<std::string, int> names;
  DWORD base = 0;
  DWORD functions = 0;
  std::string dll_name;
};

Exports ReadExports(HMODULE module) {
  Exports out;
  const auto* image = reinterpret_cast<const std::uint8_t*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (dir.VirtualAddress == 0) return out;
  const auto* table = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(image + dir.VirtualAddress);
  const auto* name_rvas = reinterpret_cast<const DWORD*>(image + table->AddressOfNames);
  const auto* ordinals = reinterpret_cast<const WORD*>(image + table->AddressOfNameOrdinals);
  for (DWORD i = 0; i < table->NumberOfNames; ++i)
    out.names[reinterpret_cast<const char*>(image + name_rvas[i])] =
        static_cast<int>(table->Base + ordinals[i]);
  out.base = table->Base;
  out.functions = table->NumberOfFunctions;
  out.dll_name = reinterpret_cast<const char*>(image + table->Name);
  return out;
}

template <typename Fn>
Fn As(FARPROC p) {
  Fn fn;
  static_assert(sizeof fn == sizeof p);
  std::memcpy(&fn, &p, sizeof fn);
  return fn;
}

struct Library {
  HMODULE module = nullptr;
  explicit Library(const std::string& path) : module(LoadLibraryA(path.c_str())) {}
  ~Library() {
    if (module != nullptr) FreeLibrary(module);
  }
  FARPROC ByOrdinal(int ordinal) const {
    return GetProcAddress(module, MAKEINTRESOURCEA(static_cast<WORD>(ordinal)));
  }
};

TEST(DllExports, ExactlyTheEditionsNamesUnderTheirOrdinals) {
  Library dll(g_dll);
  ASSERT_NE(dll.module, nullptr) << g_dll;
  const Exports exports = ReadExports(dll.module);
  EXPECT_EQ(exports.base, 1u);
  EXPECT_EQ(exports.functions, 14u);
  EXPECT_EQ(exports.dll_name, kEdition == DAYKIT_EDITION16 ? "daykit16.dll" : "daykit32.dll");
  std::map<std::string, int> expected;
  for (int ordinal = 1; ordinal <= DAYKIT_EXPORT_COUNT; ++ordinal)
    expected[daykit_export_name(ordinal, kEdition)] = ordinal;
  EXPECT_EQ(exports.names, expected);  // undecorated, and nothing else
}

TEST(DllExports, NameAndOrdinalBindTheSameEntryPoint) {
  Library dll(g_dll);
  ASSERT_NE(dll.module, nullptr) << g_dll;
  const int other = kEdition == DAYKIT_EDITION16 ? DAYKIT_EDITION32 : DAYKIT_EDITION16;
  for (int ordinal = 1; ordinal <= DAYKIT_EXPORT_COUNT; ++ordinal) {
    const char* name = daykit_export_name(ordinal, kEdition);
    FARPROC by_name = GetProcAddress(dll.module, name);
    ASSERT_NE(by_name, nullptr) << name;
    EXPECT_EQ(by_name, dll.ByOrdinal(ordinal)) << name;
    const char* other_name = daykit_export_name(ordinal, other);
    if (std::strcmp(other_name, name) != 0) {
      EXPECT_EQ(GetProcAddress(dll.module, other_name), nullptr) << other_name;
    }
  }
  EXPECT_EQ(dll.ByOrdinal(0), nullptr);
  EXPECT_EQ(dll.ByOrdinal(15), nullptr);
}

TEST(DllExports, BothEditionsLoadTogetherAndReloadCleanly) {
  for (int round = 0; round < 3; ++round) {
    Library mine(g_dll);
    Library other(g_other_dll);
    ASSERT_NE(mine.module, nullptr);
    ASSERT_NE(other.module, nullptr);
    ASSERT_NE(mine.module, other.module);
    auto cadate_mine = As<DaykitCadateFn>(mine.ByOrdinal(5));
    auto cadate_other = As<DaykitCadateFn>(other.ByOrdinal(5));
    EXPECT_STREQ(cadate_mine(81457, 0).text, "5-Jan-2024 ");
    EXPECT_STREQ(cadate_other(81457, 0).text, "5-Jan-2024 ");
  }
}

// The header's binding on Windows: daykit_bind_all by name and by ordinal, and
// daykit_bind_ordinal, give every row the address GetProcAddress gives its
// name; bound as the other edition, only the names both editions share bind,
// and the answer is the first ordinal that did not.
TEST(DllExports, HeaderBindingAgreesWithGetProcAddress) {
  Library dll(g_dll);
  ASSERT_NE(dll.module, nullptr);
  const int other = kEdition == DAYKIT_EDITION16 ? DAYKIT_EDITION32 : DAYKIT_EDITION16;
  DaykitEntryPoints by_name{}, by_ordinal{}, as_other{};
  EXPECT_EQ(daykit_bind_all(dll.module, kEdition, &by_name), 0);
  EXPECT_EQ(daykit_bind_all_as(dll.module, kEdition, 1, &by_ordinal), 0);
  EXPECT_EQ(daykit_bind_all_as(dll.module, other, 1, &as_other), 1);
  auto same = [](const auto& member, FARPROC expected) {
    return std::memcmp(&member, &expected, sizeof expected) == 0;
  };
#define CHECK_ROW(ordinal, name32, name16, stem, member, result, parameters)                    \
  {                                                                                             \
    const FARPROC expected = GetProcAddress(dll.module, daykit_export_name(ordinal, kEdition)); \
    ASSERT_NE(expected, nullptr) << #member;                                                    \
    EXPECT_TRUE(same(by_name.member, expected)) << #member;                                     \
    EXPECT_TRUE(same(by_ordinal.member, expected)) << #member;                                  \
    EXPECT_TRUE(same(daykit_bind_ordinal(dll.module, ordinal, kEdition), expected)) << #member; \
    const bool shared = std::strcmp(#name32, #name16) == 0;                                     \
    EXPECT_TRUE(same(as_other.member, shared ? expected : nullptr)) << #member;                 \
  }
  DAYKIT_EXPORT_TABLE(CHECK_ROW)
#undef CHECK_ROW
  EXPECT_EQ(daykit_bind_ordinal(dll.module, 15, kEdition), nullptr);
  EXPECT_STREQ(by_ordinal.cadate(81457, 0).text, "5-Jan-2024 ");
}

// Worked examples of the header, through the DLL's ordinals.
TEST(DllExports, EveryPureEntryPointByOrdinal) {
  Library dll(g_dll);
  ASSERT_NE(dll.module, nullptr);
  const DateSerial friday = 81457;  // 5 January 2024
  const DateSerial new_year = friday - 4;
  EXPECT_EQ(As<DaykitConvHoursFn>(dll.ByOrdinal(1))(1030), 1050);
  EXPECT_STREQ(As<DaykitDowFn>(dll.ByOrdinal(2))(friday, "", 0).text, "Friday   ");
  EXPECT_STREQ(As<DaykitDowFn>(dll.ByOrdinal(2))(friday, "A", 0).text, "Fri");
  EXPECT_EQ(As<DaykitRdateFn>(dll.ByOrdinal(3))(friday, new_year, friday), 1);
  EXPECT_EQ(As<DaykitRdateFn>(dll.ByOrdinal(3))(friday, friday + 1, friday + 9), 0);
  EXPECT_STREQ(As<DaykitMoyFn>(dll.ByOrdinal(4))(friday + 31, "", 0).text, "Feburary ");
  EXPECT_STREQ(As<DaykitCadateFn>(dll.ByOrdinal(5))(friday, 0).text, "5-Jan-2024 ");
  EXPECT_EQ(As<DaykitSinceBoyFn>(dll.ByOrdinal(6))(friday, 0), 5);
  EXPECT_EQ(As<DaykitDaysEoyFn>(dll.ByOrdinal(7))(friday, 0), 362);
  EXPECT_EQ(As<DaykitQuarterYearFn>(dll.ByOrdinal(8))(friday, new_year, 0), 1);
  EXPECT_EQ(As<DaykitQuarterYearFn>(dll.ByOrdinal(8))(new_year - 1, new_year, 0), 99);
  EXPECT_EQ(As<DaykitDaysBetweenFn>(dll.ByOrdinal(9))(friday, friday, 0), 1);
  EXPECT_EQ(As<DaykitDaysBetweenFn>(dll.ByOrdinal(9))(friday + 40000, friday, 0), -25535);
  EXPECT_EQ(As<DaykitWorkDaysFn>(dll.ByOrdinal(10))(friday, friday + 13, 0), 10);
  EXPECT_EQ(As<DaykitBDateFn>(dll.ByOrdinal(11))(friday + 1, 0, 0), friday + 3);
  EXPECT_EQ(As<DaykitBDateFn>(dll.ByOrdinal(11))(friday, -1, 0), friday - 1);
  EXPECT_EQ(As<DaykitRoundOffFn>(dll.ByOrdinal(14))(7.5, 5.0), 10.0);
  EXPECT_EQ(As<DaykitRoundOffFn>(dll.ByOrdinal(14))(-12.5, 1.0), -13.0);
}

// The DLL against the same sources linked into this program: every argument
// and result type crosses the boundary intact (shorts, flag bytes, doubles,
// the text structure returned by value).
TEST(DllExports, PureEntryPointsAgreeWithTheStaticLibrary) {
  Library dll(g_dll);
  ASSERT_NE(dll.module, nullptr);
  std::mt19937 random(20240105);
  std::uniform_int_distribution<DateSerial> serial(-200000, 400000);
  std::uniform_int_distribution<int> small(-400, 400);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_real_distribution<double> real(-1e6, 1e6);
  const char* styles[] = {"", "A", "A  ", "a", "AB"};
  for (int i = 0; i < 3000; ++i) {
    const DateSerial a = serial(random), b = a + small(random), c = b + small(random);
    const auto flag = static_cast<std::uint8_t>(i % 7 == 0 ? byte(random) : 0);
    const auto days = static_cast<std::int16_t>(small(random) * 80);
    const char* style = styles[i % 5];
    const int32_t hhmm = small(random) * 25;
    const double value = real(random), unit = (i % 3 == 0) ? 0.05 : small(random) / 8.0;
    SCOPED_TRACE(testing::Message() << "a=" << a << " b=" << b << " flag=" << int{flag});
    EXPECT_EQ(As<DaykitConvHoursFn>(dll.ByOrdinal(1))(hhmm),
              DAYKIT_NAME(ConvHours, CONVHOURS)(hhmm));
    EXPECT_STREQ(As<DaykitDowFn>(dll.ByOrdinal(2))(a, style, flag).text, DOW(a, style, flag).text);
    EXPECT_EQ(As<DaykitRdateFn>(dll.ByOrdinal(3))(b, a, c), RDATE(b, a, c));
    EXPECT_STREQ(As<DaykitMoyFn>(dll.ByOrdinal(4))(a, style, flag).text, MOY(a, style, flag).text);
    if (flag == 0) {  // today flags read the clock, which the static copy does not share
      EXPECT_STREQ(As<DaykitCadateFn>(dll.ByOrdinal(5))(a, 0).text, CADATE(a, 0).text);
      EXPECT_EQ(As<DaykitSinceBoyFn>(dll.ByOrdinal(6))(a, 0),
                DAYKIT_NAME(SinceBOY, SINCEBOY)(a, 0));
      EXPECT_EQ(As<DaykitDaysEoyFn>(dll.ByOrdinal(7))(a, 0), DAYKIT_NAME(DaysEoy, DAYSEOY)(a, 0));
      EXPECT_EQ(As<DaykitDaysBetweenFn>(dll.ByOrdinal(9))(a, c, 0),
                DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(a, c, 0));
      EXPECT_EQ(As<DaykitWorkDaysFn>(dll.ByOrdinal(10))(a, c, 0),
                DAYKIT_NAME(WorkDays, WORKDAYS)(a, c, 0));
    }
    EXPECT_EQ(As<DaykitQuarterYearFn>(dll.ByOrdinal(8))(b, a, flag),
              DAYKIT_NAME(QuarterYear, QUARTERYEAR)(b, a, flag));
    EXPECT_EQ(As<DaykitBDateFn>(dll.ByOrdinal(11))(a, days, flag),
              DAYKIT_NAME(BDate, BDATE)(a, days, flag));
    const double dll_round = As<DaykitRoundOffFn>(dll.ByOrdinal(14))(value, unit);
    const double static_round = DAYKIT_NAME(RoundOff, ROUNDOFF)(value, unit);
    EXPECT_EQ(std::memcmp(&dll_round, &static_round, sizeof dll_round), 0) << value << " " << unit;
  }
}

// The popups by ordinal, closed as soon as they show: the calendar gives its
// start date back, the calculator 0 whatever it is passed. Without a desktop
// they give the same at once.
TEST(DllExports, PopupsByOrdinalReturnTheirDefinedResults) {
  Library dll(g_dll);
  ASSERT_NE(dll.module, nullptr);
  std::atomic<bool> done{false};
  std::thread closer([&] {
    const wchar_t* titles[] = {L"Calendar", L"Calculator"};
    for (const wchar_t* title : titles) {
      HWND popup = daykit::test::WaitForPopup(title, done);
      if (popup != nullptr) PostMessageW(popup, WM_CLOSE, 0, 0);
    }
  });
  const DateSerial start = 81457;
  const DateSerial picked = As<DaykitCCalendarFn>(dll.ByOrdinal(12))(start);
  const double result = As<DaykitCalculatorFn>(dll.ByOrdinal(13))(42.5);
  done = true;
  closer.join();
  EXPECT_EQ(picked, start);
  EXPECT_EQ(result, 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s EDITION_DLL OTHER_EDITION_DLL\n", argv[0]);
    return 2;
  }
  g_dll = argv[1];
  g_other_dll = argv[2];
  return RUN_ALL_TESTS();
}

// A C++ host: linked against one edition (DAYKIT_EDITION_16 selects the
// CONVHOURS names) and calling it through daykit.hpp, with <chrono> dates. It
// prints every pure entry point's answer for Friday 5 January 2024.
// On Windows, daykit.h declares CADATE, which DateText calls, only when asked
// (a full <windows.h> has a type of that name; this host includes none).
#define DAYKIT_DECLARE_CADATE

#include <chrono>
#include <cstdio>
#include <daykit.hpp>

int main() {
  using namespace std::chrono;
  constexpr sys_days friday = 2024y / January / 5;
  constexpr sys_days new_year = 2024y / January / 1;
  constexpr sys_days end_of_month = 2024y / January / 31;
  constexpr sys_days fiscal_start = 2023y / July / 1;

  std::printf("dow: [%s]\n", daykit::DayName(friday).c_str());
  std::printf("moy: [%s]\n", daykit::MonthName(friday).c_str());
  std::printf("cadate: [%s]\n", daykit::DateText(friday).c_str());
  std::printf("since_boy: %d\n", daykit::DayOfYear(friday));
  std::printf("days_eoy: %d\n", daykit::DaysLeftInYear(friday));
  std::printf("days_between 2024-01-01: %d\n", daykit::DaysBetween(friday, new_year));
  std::printf("in_range 2024-01-01 2024-01-31: %d\n",
              daykit::InRange(friday, new_year, end_of_month) ? 1 : 0);
  std::printf("quarter_year 2023-07-01: %d\n", daykit::Quarter(friday, fiscal_start).value_or(99));
  std::printf("work_days 2024-01-31: %d\n", daykit::WorkDays(friday, end_of_month));
  std::printf("bdate 1: [%s]\n", daykit::DateText(daykit::BusinessDay(friday, 1)).c_str());
  std::printf("round_off 1234.567 0.05: %.2f\n", daykit::RoundOff(1234.567, 0.05));
  std::printf("conv_hours 1030: %d\n", daykit::ClockToHours(1030));
  return 0;
}

// Exits 0 when the installed 16-bit edition answers as documented. Calling
// DAYSBETWEEN by its capital name checks that the package target declares that
// edition's names.
#include <chrono>
#include <cstdio>
#include <daykit.hpp>

int main() {
  using namespace std::chrono;
  const auto serial = daykit::ToSerial(2024y / January / 5);
  const bool ok = serial == 81457 && daykit::DateText(*serial) == "5-Jan-2024 " &&
                  daykit::MonthName(*serial) == "January  " &&
                  DAYSBETWEEN(*serial, 81453, 0) == 5 &&
                  year_month_day{daykit::ToSysDays(109211)} == 2099y / December / 31;
  std::printf("[%s] %d\n", daykit::DateText(serial.value_or(0)).c_str(),
              static_cast<int>(DAYSBETWEEN(serial.value_or(0), 81453, 0)));
  return ok ? 0 : 1;
}

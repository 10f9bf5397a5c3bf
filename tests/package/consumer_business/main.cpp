// A host of the installed business calendars through daykit_business.hpp.
// Exits 0 when January 2024 without New Year's Day counts 22 business days
// and three business days after Friday 5 January is Wednesday 10 January.
#include <daykit_business.hpp>
#include <iostream>

int main() {
  using namespace std::chrono;
  const daykit::BusinessCalendar calendar("Mon Tue Wed Thu Fri", {2024y / January / 1});
  const auto count = calendar.Count(2024y / January / 1, 2024y / February / 1);
  const auto later = calendar.Offset(2024y / January / 5, 3);
  std::cout << count << " " << *daykit::ToSerial(*later) << "\n";
  return count == 22 && later == sys_days{2024y / January / 10} ? 0 : 1;
}

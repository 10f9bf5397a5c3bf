/*
 * Reads a working week from seven 0/1 digits or from day names into flags, and turns flags into
 * the tables the header's rank arithmetic looks up. ParseWeekMask serves the C entry point, which
 * adds the null checks; MakeWeekMask is a separate later step. Neither refuses a week without a
 * working day.
 */
#include "business/week_mask.h"

#include <cstring>

#include "daykit_business.h"

namespace daykit::business {

WeekMask MakeWeekMask(const std::uint8_t flags[7]) {
  WeekMask mask{};
  mask.before[0] = 0;
  for (int day = 0; day < 7; ++day) {
    mask.works[day] = flags[day] != 0;
    // per_week is both the count so far and the next free slot: Monday to Friday gives position
    // 0..4 and before 0, 1, 2, 3, 4, 5, 5, 5.
    if (mask.works[day]) mask.position[mask.per_week++] = day;
    mask.before[day + 1] = mask.per_week;
  }
  return mask;
}

namespace {

bool IsBlank(char c) {
  // The C locale's white space, whatever the host's locale.
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// 0 Monday .. 6 Sunday for a three-letter abbreviation, else -1.
int DayOfAbbreviation(const char* text) {
  static const char* const kNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int day = 0; day < 7; ++day) {
    if (std::strncmp(text, kNames[day], 3) == 0) return day;
  }
  return -1;
}

}  // namespace

bool ParseWeekMask(const char* text, std::uint8_t flags[7]) {
  const std::size_t length = std::strlen(text);
  if (length == 7 && std::strspn(text, "01") == 7) {
    for (int day = 0; day < 7; ++day) flags[day] = text[day] == '1';
    return true;
  }
  // Abbreviations, each optionally preceded by blanks; a name may repeat.
  std::memset(flags, 0, 7);
  std::size_t i = 0;
  while (true) {
    while (IsBlank(text[i])) ++i;
    // Empty or blank text ends here as well, with no day set.
    if (text[i] == '\0') return true;
    if (i + 3 > length) return false;
    const int day = DayOfAbbreviation(text + i);
    if (day < 0) return false;
    flags[day] = 1;
    i += 3;
  }
}

}  // namespace daykit::business

extern "C" int daykit_busday_parse_weekmask(const char* text, uint8_t weekmask[7]) {
  std::uint8_t flags[7];
  // Parsed into a local array, since a failed parse can leave some flags set; the caller's
  // weekmask changes only on success.
  if (text == nullptr || weekmask == nullptr || !daykit::business::ParseWeekMask(text, flags)) {
    return DAYKIT_BUSDAY_BAD_ARGUMENT;
  }
  std::memcpy(weekmask, flags, sizeof flags);
  return DAYKIT_BUSDAY_OK;
}

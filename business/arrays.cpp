// The array forms of the three queries: one pass over the elements with the
// single calls' own inline code, so that neighbouring elements' look-ups
// overlap in the processor and no call is made per element; and the day
// numbers of a host's 64-bit days, range-checked in the same one pass.
#include <initializer_list>

#include "business/calendar.h"
#include "business/offset.h"

namespace {

// Whether the call itself is refused: no calendar, or an array missing for
// elements to read or write.
bool Refused(const DaykitBusdayCalendar* calendar, size_t n,
             std::initializer_list<const void*> arrays, size_t* refused) {
  bool missing = calendar == nullptr;
  for (const void* array : arrays) missing |= array == nullptr && n != 0;
  if (missing && refused != nullptr) *refused = 0;
  return missing;
}

int Done(size_t at, int status, size_t* refused) {
  if (refused != nullptr) *refused = at;
  return status;
}

// The passes take their outputs as restrict parameters: a store through a
// pointer that might alias the calendar would make every element reload it.
void IsBusdayPass(const DaykitBusdayCalendar& calendar, const DaykitDateSerial* days, size_t n,
                  uint8_t* __restrict is_busday) {
  for (size_t i = 0; i < n; ++i) is_busday[i] = daykit::business::IsBusinessDay(calendar, days[i]);
}

void CountPass(const DaykitBusdayCalendar& calendar, const DaykitDateSerial* begin,
               const DaykitDateSerial* end, size_t n, int64_t* __restrict count) {
  using daykit::business::BusinessRank;
  for (size_t i = 0; i < n; ++i) {
    count[i] = BusinessRank(calendar, end[i]) - BusinessRank(calendar, begin[i]);
  }
}

}  // namespace

extern "C" int daykit_is_busday_array(const DaykitBusdayCalendar* calendar,
                                      const DaykitDateSerial* days, size_t n, uint8_t* is_busday,
                                      size_t* refused) {
  if (Refused(calendar, n, {days, is_busday}, refused)) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  IsBusdayPass(*calendar, days, n, is_busday);
  return Done(n, DAYKIT_BUSDAY_OK, refused);
}

extern "C" int daykit_busday_count_array(const DaykitBusdayCalendar* calendar,
                                         const DaykitDateSerial* begin, const DaykitDateSerial* end,
                                         size_t n, int64_t* count, size_t* refused) {
  if (Refused(calendar, n, {begin, end, count}, refused)) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  CountPass(*calendar, begin, end, n, count);
  return Done(n, DAYKIT_BUSDAY_OK, refused);
}

namespace {

// The offset pass for one kind of roll (see OffsetDayRolling).
template <bool kForward>
int OffsetPass(const DaykitBusdayCalendar& calendar, const DaykitDateSerial* days,
               const int64_t* offsets, size_t n, DaykitBusdayRoll roll,
               DaykitDateSerial* __restrict result, uint8_t* __restrict has_day, size_t* refused) {
  // The statuses that stop the pass, as bits: a nat only when no has_day
  // takes it.
  const unsigned stopping =
      ~((1u << DAYKIT_BUSDAY_OK) | (has_day != nullptr ? 1u << DAYKIT_BUSDAY_NAT : 0u));
  for (size_t i = 0; i < n; ++i) {
    const int status = daykit::business::OffsetDayRolling<kForward>(calendar, days[i], offsets[i],
                                                                    roll, &result[i]);
    if ((stopping >> status) & 1u) [[unlikely]] {
      return Done(i, status, refused);
    }
    if (has_day != nullptr) has_day[i] = status == DAYKIT_BUSDAY_OK;
  }
  return Done(n, DAYKIT_BUSDAY_OK, refused);
}

}  // namespace

extern "C" int daykit_busday_offset_array(const DaykitBusdayCalendar* calendar,
                                          const DaykitDateSerial* days, const int64_t* offsets,
                                          size_t n, DaykitBusdayRoll roll, DaykitDateSerial* result,
                                          uint8_t* has_day, size_t* refused) {
  if (Refused(calendar, n, {days, offsets, result}, refused)) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  if (!daykit::business::IsKnownRoll(roll)) return Done(0, DAYKIT_BUSDAY_BAD_ARGUMENT, refused);
  return roll == DAYKIT_ROLL_FORWARD
             ? OffsetPass<true>(*calendar, days, offsets, n, roll, result, has_day, refused)
             : OffsetPass<false>(*calendar, days, offsets, n, roll, result, has_day, refused);
}

extern "C" int daykit_busday_serials_from_days(const int64_t* days, size_t n, int64_t origin,
                                               DaykitDateSerial* serials, size_t* refused) {
  constexpr int64_t kOriginLimit = int64_t{1} << 40;
  if (((days == nullptr || serials == nullptr) && n != 0) || origin > kOriginLimit ||
      origin < -kOriginLimit) {
    return Done(0, DAYKIT_BUSDAY_BAD_ARGUMENT, refused);
  }
  for (size_t i = 0; i < n; ++i) {
    // The serial less INT32_MIN, modulo 2^64: below 2^32 exactly when the
    // serial lies in int32_t (|days[i] + origin| < 2^63 + 2^40 can wrap onto
    // no value that close to 0).
    const uint64_t above_least =
        static_cast<uint64_t>(days[i]) + static_cast<uint64_t>(origin) + (uint64_t{1} << 31);
    if (above_least >> 32 != 0) [[unlikely]] {
      return Done(i, DAYKIT_BUSDAY_OUT_OF_RANGE, refused);
    }
    serials[i] =
        static_cast<DaykitDateSerial>(static_cast<int64_t>(above_least) - (int64_t{1} << 31));
  }
  return Done(n, DAYKIT_BUSDAY_OK, refused);
}

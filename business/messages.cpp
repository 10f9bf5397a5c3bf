// The statuses in words.
#include "daykit_business.h"

// Maps a status to a fixed English text. The strings are literals, so the caller must not free or
// change them. An int that matches no status gets the last return, so the result is never null.
extern "C" const char* daykit_busday_message(int status) {
  switch (status) {
    case DAYKIT_BUSDAY_OK:
      return "no error";
    case DAYKIT_BUSDAY_NOT_BUSINESS_DAY:
      return "the day is not a business day";
    case DAYKIT_BUSDAY_NAT:
      return "the day is not a business day and the roll gives no day";
    case DAYKIT_BUSDAY_OUT_OF_RANGE:
      return "the resulting day is out of the day-number range";
    case DAYKIT_BUSDAY_NO_BUSINESS_DAYS:
      return "the weekmask has no business day";
    case DAYKIT_BUSDAY_BAD_ARGUMENT:
      return "an argument is missing or not understood";
    case DAYKIT_BUSDAY_NO_MEMORY:
      return "out of memory";
    case DAYKIT_BUSDAY_CANNOT_READ:
      return "the holiday file cannot be read";
    case DAYKIT_BUSDAY_BAD_FILE:
      return "the holiday file does not read as ISO dates or as iCalendar";
    case DAYKIT_BUSDAY_SPAN_TOO_LONG:
      // The 2^28 repeats kStepsPerAnswer from work_budget.h as plain text, so a change to that
      // bound has to be made here too.
      return "the span holds too many holidays to give at once (more than 8388608 days, or "
             "2^28 steps to find them): ask for fewer years";
    case DAYKIT_BUSDAY_SHORT_BUFFER:
      return "the array is too small for the holidays";
  }
  return "unknown status";
}

// The statuses in words.
#include "daykit_business.h"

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
  }
  return "unknown status";
}

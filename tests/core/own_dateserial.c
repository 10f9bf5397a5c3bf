/* A host with a DateSerial of its own includes the header with the alias
 * switched off, and declares through DaykitDateSerial. */
typedef struct {
  int year, month, day;
} DateSerial;

#define DAYKIT_NO_DATESERIAL
#include "daykit.h"

const DateSerial host_date = {2024, 1, 5};
const DaykitDateSerial daykit_date = 81457;
const DaykitBDateFn next_business_day = &BDate;

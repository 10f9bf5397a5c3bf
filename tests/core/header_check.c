/* Compiled as ISO C99 for each edition, never linked: every prototype of the
 * header agrees with its pointer type, under that edition's names. */
#include "daykit.h"

#if defined(DAYKIT_EDITION_16)
#define CHECK_NAME(name32, name16) name16
#else
#define CHECK_NAME(name32, name16) name32
#endif

struct DaykitHeaderCheck {
  DaykitConvHoursFn conv_hours;
  DaykitDowFn dow;
  DaykitRdateFn rdate;
  DaykitMoyFn moy;
  DaykitCadateFn cadate;
  DaykitSinceBoyFn since_boy;
  DaykitDaysEoyFn days_eoy;
  DaykitQuarterYearFn quarter_year;
  DaykitDaysBetweenFn days_between;
  DaykitWorkDaysFn work_days;
  DaykitBDateFn bdate;
  DaykitCCalendarFn ccalendar;
  DaykitCalculatorFn calculator;
  DaykitRoundOffFn round_off;
};

const struct DaykitHeaderCheck daykit_header_check = {
    &CHECK_NAME(ConvHours, CONVHOURS),     &DOW,
    &RDATE,                                &MOY,
    &CADATE,                               &CHECK_NAME(SinceBOY, SINCEBOY),
    &CHECK_NAME(DaysEoy, DAYSEOY),         &CHECK_NAME(QuarterYear, QUARTERYEAR),
    &CHECK_NAME(DaysBetween, DAYSBETWEEN), &CHECK_NAME(WorkDays, WORKDAYS),
    &CHECK_NAME(BDate, BDATE),             &CHECK_NAME(CCalendar, CCALENDAR),
    &CHECK_NAME(Calculator, CALCULATOR),   &CHECK_NAME(RoundOff, ROUNDOFF)};

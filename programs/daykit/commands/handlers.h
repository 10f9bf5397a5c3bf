// The handlers of the command table, one per subcommand.
#pragma once

#include "programs/daykit/commands/command_table.h"

namespace daykit::host {

int RunDow(const Call& call, const Library& library);
int RunMoy(const Call& call, const Library& library);
int RunCadate(const Call& call, const Library& library);
int RunSinceBoy(const Call& call, const Library& library);
int RunDaysEoy(const Call& call, const Library& library);
int RunDaysBetween(const Call& call, const Library& library);
int RunInRange(const Call& call, const Library& library);
int RunQuarter(const Call& call, const Library& library);
int RunWorkDays(const Call& call, const Library& library);
int RunBDate(const Call& call, const Library& library);
int RunRoundOff(const Call& call, const Library& library);
int RunConvHours(const Call& call, const Library& library);
int RunCalendar(const Call& call, const Library& library);
int RunCalculator(const Call& call, const Library& library);
int RunDemo(const Call& call, const Library& library);

void PrepareBusiness(const Call& call);
int RunBusdayCount(const Call& call, const Library& library);
int RunBusdayOffset(const Call& call, const Library& library);
int RunIsBusday(const Call& call, const Library& library);

}  // namespace daykit::host

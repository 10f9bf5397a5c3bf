// The handlers of the command table, one per subcommand.
#pragma once

#include "programs/daykit/commands/command_table.h"
#include "programs/daykit/commands/session.h"

namespace daykit::host {

// Declares the functions that carry out the subcommands. A Run function takes the parsed call and
// the session shared by the queries of the run, and gives back an int status, 0 when nothing went
// wrong. A Prepare function has no status to return; what it makes for later queries goes into the
// session.
int RunDow(const Call& call, Session& session);
int RunMoy(const Call& call, Session& session);
int RunCadate(const Call& call, Session& session);
int RunSinceBoy(const Call& call, Session& session);
int RunDaysEoy(const Call& call, Session& session);
int RunDaysBetween(const Call& call, Session& session);
int RunInRange(const Call& call, Session& session);
int RunQuarter(const Call& call, Session& session);
int RunWorkDays(const Call& call, Session& session);
int RunBDate(const Call& call, Session& session);
int RunRoundOff(const Call& call, Session& session);
int RunConvHours(const Call& call, Session& session);
int RunCalendar(const Call& call, Session& session);
int RunCalculator(const Call& call, Session& session);
int RunDemo(const Call& call, Session& session);

// Fills `session.business`, which is an empty optional until then, so it must run before a handler
// that reads that state.
void PrepareBusiness(const Call& call, Session& session);
int RunBusdayCount(const Call& call, Session& session);
int RunBusdayOffset(const Call& call, Session& session);
int RunIsBusday(const Call& call, Session& session);
int RunNetworkdays(const Call& call, Session& session);
int RunWorkday(const Call& call, Session& session);

int RunDate(const Call& call, Session& session);
void PrepareSeq(const Call& call, Session& session);
int RunSeq(const Call& call, Session& session);

}  // namespace daykit::host

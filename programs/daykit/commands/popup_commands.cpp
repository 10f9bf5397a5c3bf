// The popups for scripts: the answer on stdout, and status 4 when no display
// could be reached or the popup module could not be loaded (the popup then
// returns its defined result at once).
#include <cstdio>

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/loading/display_probe.h"
#include "programs/daykit/text/output.h"
#include "programs/daykit/text/printable.h"

namespace daykit::host {
namespace {

int NoDisplayStatus(const DisplayProbe& probe, const char* popup) {
  if (probe.available) return 0;
  FlushOutput();
  std::fprintf(stderr, "daykit: %s: the %s returned its default at once\n",
               Printable(probe.reason).c_str(), popup);
  return kExitNoDisplay;
}

}  // namespace

int RunCalendar(const Call& call, Session& session) {
  const Library& library = session.libraries.Edition();
  PendingDisplayProbe probe = StartDisplayProbe(library.path);
  const Value& start = call.Option("--date");
  PrintDate(call, library.entries.ccalendar(static_cast<std::int32_t>(start.whole)));
  return NoDisplayStatus(FinishDisplayProbe(probe), "calendar");
}

int RunCalculator(const Call&, Session& session) {
  const Library& library = session.libraries.Edition();
  PendingDisplayProbe probe = StartDisplayProbe(library.path);
  PrintReal(library.entries.calculator(0.0));
  return NoDisplayStatus(FinishDisplayProbe(probe), "calculator");
}

}  // namespace daykit::host

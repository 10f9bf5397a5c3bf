// Builds without libical: an iCalendar holiday file is refused when read.
#include <limits>

#include "programs/daykit/failure.h"
#include "programs/daykit/holidays/ics_holidays.h"

namespace daykit::host {

struct IcsEvents::Event {};

IcsEvents::IcsEvents(std::string_view, const std::string& name) : name_(name) {
  throw UsageError(name +
                   ": iCalendar files are not read by this build of daykit (list the "
                   "dates one a line instead)");
}

IcsEvents::~IcsEvents() = default;

std::int64_t IcsEvents::LastExactDay() const {
  return std::numeric_limits<std::int64_t>::max();
}

void IcsEvents::Expand(std::int64_t, std::int64_t, std::vector<std::int32_t>&) const {}

}  // namespace daykit::host

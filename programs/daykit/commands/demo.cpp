// daykit demo: every pure entry point for today and for a fixed sample date in
// one aligned table, then the two popups when a display can be reached.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/loading/display_probe.h"
#include "programs/daykit/text/numbers.h"
#include "programs/daykit/text/output.h"
#include "programs/daykit/text/today.h"
#include "runtime/values/day_number.h"

namespace daykit::host {
namespace {

// Being a Friday, it makes the weekend rule visible: BDate(d, 0, 1) lands on Saturday 6 January
// and moves on to Monday the 8th.
constexpr std::int32_t kSampleDate = 81457;  // 2024-01-05, a Friday

// The dates a row derives from its column's date d.
struct Column {
  std::int32_t d;
  std::int32_t month_start;   // m: the 1st of d's month
  std::int32_t fiscal_start;  // f: the latest 1 July on or before d
};

// Before July the fiscal year began in the previous calendar year. For 81457, 2024-01-05, m is
// 2024-01-01 (81453) and f is 2023-07-01 (81269); on 1 July itself, f is d.
Column ColumnOf(std::int32_t d) {
  const runtime::CivilDay civil = runtime::CivilFromDayNumber(d);
  const std::int64_t july = civil.month >= 7 ? civil.year : civil.year - 1;
  return {d, static_cast<std::int32_t>(runtime::DayNumberFromCivil(civil.year, civil.month, 1)),
          static_cast<std::int32_t>(runtime::DayNumberFromCivil(july, 7, 1))};
}

// The answer takes the column as its argument, so one row serves both dates.
struct Row {
  std::string call;
  std::function<std::string(const Column&)> answer;
};

// The row lambdas outlive this function, so they capture by copy, which takes in the helpers and
// the table of entries too. The date helper is the exception to watch: it holds a reference to
// `call`, and copying it copies only that reference, so the rows must not be used after `call` is
// gone.
std::vector<Row> Rows(const Call& call, const Entries& e) {
  const bool trim = call.settings.trim;
  // The brackets make padding visible: the sample's weekday is [Friday   ], nine characters wide,
  // or [Friday] with --trim.
  const auto text = [trim](const DaykitText& t) {
    return std::string("[").append(TextOf(t, trim)).append("]");
  };
  const auto date = [&call](std::int32_t serial) {
    return FormatDate(serial, call.settings.dates);
  };
  const auto whole = [](std::int64_t v) { return std::to_string(v); };
  const std::string sample = date(kSampleDate);
  return {
      {"DOW(d, \"\", 0)", [=](const Column& c) { return text(e.dow(c.d, "", 0)); }},
      {"DOW(d, \"\", 1)", [=](const Column& c) { return text(e.dow(c.d, "", 1)); }},
      {"MOY(d, \"\", 0)", [=](const Column& c) { return text(e.moy(c.d, "", 0)); }},
      {"MOY(d, \"A\", 0)", [=](const Column& c) { return text(e.moy(c.d, "A", 0)); }},
      {"CADATE(d, 0)", [=](const Column& c) { return text(e.cadate(c.d, 0)); }},
      {"SinceBOY(d, 0)", [=](const Column& c) { return whole(e.since_boy(c.d, 0)); }},
      {"DaysEoy(d, 0)", [=](const Column& c) { return whole(e.days_eoy(c.d, 0)); }},
      {"DaysBetween(d, " + sample + ", 0)",
       [=](const Column& c) { return whole(e.days_between(c.d, kSampleDate, 0)); }},
      {"RDATE(d, m, m + 14)",
       [=](const Column& c) { return whole(e.rdate(c.d, c.month_start, c.month_start + 14)); }},
      {"QuarterYear(d, 0, 1)", [=](const Column& c) { return whole(e.quarter_year(c.d, 0, 1)); }},
      {"QuarterYear(d, f, 0)",
       [=](const Column& c) { return whole(e.quarter_year(c.d, c.fiscal_start, 0)); }},
      {"WorkDays(m, d, 0)",
       [=](const Column& c) { return whole(e.work_days(c.month_start, c.d, 0)); }},
      {"BDate(d, 10, 0)", [=](const Column& c) { return date(e.bdate(c.d, 10, 0)); }},
      {"BDate(d, 0, 1)", [=](const Column& c) { return date(e.bdate(c.d, 0, 1)); }},
      {"ConvHours(845)", [=](const Column&) { return whole(e.conv_hours(845)); }},
      {"RoundOff(1234.567, 0.05)",
       [=](const Column&) { return FormatReal(e.round_off(1234.567, 0.05)); }},
  };
}

// The sizes are unsigned, so the comparison must come before the subtraction; a cell wider than
// the column comes back unchanged.
std::string Padded(const std::string& cell, std::size_t width) {
  return cell + std::string(width > cell.size() ? width - cell.size() : 0, ' ');
}

// Needs two passes, since no line can be laid out before the widest cell of each column is known.
void PrintTable(const std::vector<std::vector<std::string>>& cells) {
  std::vector<std::size_t> widths;
  for (const auto& row : cells) {
    // Only ever grows the list, so rows of different lengths are allowed.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], row[k].size());
  }
  for (const auto& row : cells) {
    std::string line;
    for (std::size_t k = 0; k < row.size(); ++k) {
      // The two extra blanks separate columns. The last cell is left unpadded, so the padding puts
      // no blanks at the end of a line.
      line += k + 1 < row.size() ? Padded(row[k], widths[k] + 2) : row[k];
    }
    PrintLine(line);
  }
}

}  // namespace

int RunDemo(const Call& call, Session& session) {
  // Loads the library before anything is printed, so a failed load leaves no half-written table.
  const Library& library = session.libraries.Edition();
  const std::string version = LibraryVersion(library);
  PrintLine("DayKit demo: " + EditionFileName(library.edition) +
            (version.empty() ? std::string() : " " + version) + ", bound by " +
            (library.by_ordinal ? "ordinal" : "name") + " from " + library.path);
  PrintLine("");

  // Read once, so the heading and the answers agree even if midnight passes during the run.
  const auto today = static_cast<std::int32_t>(TodaySerial());
  const Column columns[2] = {ColumnOf(today), ColumnOf(kSampleDate)};
  std::vector<std::vector<std::string>> cells = {
      {"entry point and arguments", "today " + FormatDate(today, call.settings.dates),
       "sample " + FormatDate(kSampleDate, call.settings.dates)}};
  for (const Row& row : Rows(call, library.entries)) {
    cells.push_back({row.call, row.answer(columns[0]), row.answer(columns[1])});
  }
  PrintTable(cells);
  PrintLine("");
  PrintLine("d is the column's date, m the 1st of its month, f the 1 July that starts its");
  PrintLine("fiscal year; [ ] shows the width of a text result, trailing blanks included.");
  PrintLine("");

  const DisplayProbe probe = ProbeDisplay(library.path);
  if (!probe.available) {
    std::string reason = probe.reason;
    // toupper is defined only for unsigned char values and EOF, hence the inner cast.
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    PrintLine(reason + ", so the popups are not opened.");
    // The table has been printed by now, so a missing display still counts as success here, unlike
    // status 4 from the calendar and calculator commands.
    return 0;
  }
  PrintLine("Opening the calendar: pick a date, or close it.");
  // The popup holds up the run until it returns, so the prompt has to be out before it opens.
  FlushOutput();
  PrintLine("CCalendar(0) returned " +
            FormatDate(library.entries.ccalendar(0), call.settings.dates));
  PrintLine("Opening the calculator: work out a figure, then press Esc.");
  FlushOutput();
  PrintLine("Calculator(0) returned " + FormatReal(library.entries.calculator(0.0)));
  return 0;
}

}  // namespace daykit::host

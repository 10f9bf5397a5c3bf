/*
 * Holds the static table of subcommands and answers the lookups made over it. Each entry ties a
 * name to its operands, options, help text and examples, and to the handler that runs it, with a
 * prepare step where queries share files or option values. The table is built on the first call
 * that needs it and is not changed afterwards, so the spans and pointers handed out stay good for
 * the rest of the run. The common and batch options live in arrays of their own; OptionsOf joins
 * the batch ones to a command's list, while the common ones have to be asked for separately.
 */
#include "programs/daykit/commands/command_table.h"

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/loading/file_names.h"

namespace daykit::host {
namespace {

// Help text for the first date operand of each command that takes dates; later operands have words
// of their own. The last form but one is a date with an offset, not a longer date: 2024-01-05-30
// is 30 days before 5 January, just as 2024-01-06+30 in the examples of date gives 5 February.
// Adjacent literals are joined without a separator, so each piece must carry its own blank at the
// break.
constexpr std::string_view kDateAbout =
    "2024-01-05, today, tomorrow, yesterday, today+7, 2024-01-05-30, or a day number with "
    "--serial";

// DAYKIT_FILE_NAME32 and DAYKIT_FILE_NAME16 must stay macros for string literals, because they are
// pasted between literals here; a constant would not compile. The fifth field, choices, is filled
// only where the value name is a placeholder: BASE needs "daykit sheet", while "32|16" already
// lists its values. The two serial bases number the same day differently: 2024-01-05 is 81457 in
// daykit's count and 45296 in a sheet's, 36161 apart, so a number read in the wrong base is still
// a number, but another day.
const OptionSpec kCommonOptions[] = {
    {"--edition", Kind::kText, "32|16",
     "load " DAYKIT_FILE_NAME32 " (default) or " DAYKIT_FILE_NAME16},
    {"--library", Kind::kText, "PATH", "load this file instead of looking the edition up"},
    {"--by-ordinal", Kind::kFlag, "", "bind the entry points by ordinal instead of by name"},
    {"--serial", Kind::kFlag, "", "read and print dates as day numbers (0 is 1800-12-28)"},
    {"--serial-base", Kind::kText, "BASE",
     "read and print dates as serials of BASE: daykit (as --serial) or sheet, a spreadsheet's "
     "(45296 is 2024-01-05)",
     "daykit sheet"},
    {"--input-format", Kind::kText, "FORMAT",
     "read dates in FORMAT alone (the directives marked * below), e.g. '%d/%m/%Y'"},
    {"--date-format", Kind::kText, "FORMAT",
     "print dates in FORMAT (directives below), e.g. '%d/%m/%Y'"},
    {"--trim", Kind::kFlag, "", "drop the trailing blanks of text results"},
    {"--help", Kind::kFlag, "", "show this help and exit"},
};

// Taken by every command with operands.
const OptionSpec kBatchOptions[] = {
    {"--input", Kind::kText, "FILE", "read one query per line from FILE (- is standard input)"},
};

// The options that several commands share.
constexpr OptionSpec kTodayForDate = {"--today", Kind::kFlag, "",
                                      "let the library use today's date instead of DATE"};
// Seven digits from Monday where 1 marks a working day, the reverse of the digits --weekend takes:
// 1111100 here is the same week as 0000011 there, and 0111110 means Tuesday to Saturday. Shared by
// busday-count, busday-offset and is-busday. seq spells out its own entry, since there the option
// depends on --busdays, but under the same name, which PrepareSeq tests for; a rename has to reach
// both places.
constexpr OptionSpec kWeekmask = {
    "--weekmask", Kind::kText, "MASK",
    "the working week from Monday: 1111100 (the default), Mon Tue Wed Thu Fri, 0111110"};
// Shared by the commands that count or move by business days, whichever way they take the week, so
// it combines with --weekmask and with --weekend alike. A holiday on a day that is already a rest
// day changes no count, since a business day has to be in the working week and not be a holiday.
// As with --weekmask, seq repeats the name with its own text.
constexpr OptionSpec kHolidays = {
    "--holidays", Kind::kText, "FILE",
    "dates that are not business days: YYYY-MM-DD one a line, or an iCalendar file (.ics: "
    "its all-day events; see Holiday files)"};
// Taken by networkdays and workday in place of --weekmask. Codes 1 to 7 name two rest days in a
// row and 11 to 17 a single one; in the seven-digit form 1 is a rest day, so 0000110 rests on
// Friday and Saturday. The examples show the effect: January 2024 has 31 days and four Sundays, so
// code 11 gives 27 for the whole month, where the default weekend gives 23.
constexpr OptionSpec kWeekend = {
    "--weekend", Kind::kText, "W",
    "a spreadsheet's weekend: 1 (the default, Saturday and Sunday) .. 7 (Friday and Saturday), "
    "11 (Sunday) .. 17 (Saturday), or seven 0 and 1 from Monday, 1 a rest day: 0000011"};

// The one source behind Commands and FindCommand. As a local static it is built when first asked
// for, and the language guarantees that this happens once even if threads race to it. It is
// returned by reference, so callers see the same elements each time and may keep their addresses.
const std::vector<Command>& Table() {
  // Entries are filled by position, so an empty operand, option or example list still needs its
  // braces; leaving one out would shift the fields behind it. Only the last field, prepare, may be
  // left off, and is then null. The order of operands is a contract with the handlers, which read
  // them by index: RunSeq takes START from operands[0] and END from operands[1]. An operand's
  // fourth field names the option that makes it unnecessary, and the handler then finds 0 in its
  // place. Names must differ, as a lookup stops at the first match.
  static const std::vector<Command> table = {
      {"dow",
       "DOW",
       "weekday name of a date",
       "Prints the weekday of DATE as the library returns it: the full name padded to nine "
       "characters, or the three-letter abbreviation with --abbreviate or --style A.",
       {{"DATE", Kind::kDate, kDateAbout}},
       {{"--abbreviate", Kind::kFlag, "", "three letters (Fri) whatever the style"},
        {"--style", Kind::kText, "TEXT", "A (trailing blanks aside) gives three letters"}},
       {{"daykit dow 2024-01-05 --trim", "Friday"}, {"daykit dow --style A 2024-01-03", "Wed"}},
       RunDow},
      {"moy",
       "MOY",
       "month name of a date",
       "Prints the month of DATE as the library returns it: the full name padded to nine "
       "characters (the library spells month 2 \"Feburary\"), or three letters with --abbreviate "
       "or --style A.",
       {{"DATE", Kind::kDate, kDateAbout}},
       {{"--abbreviate", Kind::kFlag, "", "three letters (Jan) whatever the style"},
        {"--style", Kind::kText, "TEXT", "A (trailing blanks aside) gives three letters"}},
       {{"daykit moy 2024-02-10 --trim", "Feburary"},
        {"daykit moy --abbreviate 2024-01-05", "Jan"}},
       RunMoy},
      {"cadate",
       "CADATE",
       "compact day-month-year text",
       "Prints DATE as an 11-character text such as \"25-Dec-2023\" (\"5-Jan-2024 \" carries one "
       "trailing blank).",
       {{"DATE", Kind::kDate, kDateAbout, "--today"}},
       {kTodayForDate},
       {{"daykit cadate 2023-12-25", "25-Dec-2023"},
        {"daykit cadate 2024-01-05 --trim", "5-Jan-2024"}},
       RunCadate},
      {"since-boy",
       "SinceBOY",
       "day of the year, 1 to 366",
       "Prints the day of the year of DATE: 1 for 1 January, 366 for 31 December of a leap year.",
       {{"DATE", Kind::kDate, kDateAbout, "--today"}},
       {kTodayForDate},
       {{"daykit since-boy 2024-12-31", "366"}},
       RunSinceBoy},
      {"days-eoy",
       "DaysEoy",
       "days left in the year, counting DATE and 31 December",
       "Prints the days from DATE to the end of its year, both included: 1 for 31 December.",
       {{"DATE", Kind::kDate, kDateAbout, "--today"}},
       {kTodayForDate},
       {{"daykit days-eoy 2023-01-01", "365"}},
       RunDaysEoy},
      {"days-between",
       "DaysBetween",
       "DATE - OTHER + 1, as a 16-bit number",
       "Prints DATE minus OTHER plus one: 1 for the same day, 0 when DATE is the day before "
       "OTHER. A count outside -32768 to 32767, which the library's 16-bit result would wrap, "
       "is refused.",
       {{"DATE", Kind::kDate, kDateAbout}, {"OTHER", Kind::kDate, "the other date", "--today"}},
       {{"--today", Kind::kFlag, "", "let the library use today's date instead of OTHER"}},
       {{"daykit days-between 2024-01-05 2024-01-01", "5"},
        {"daykit days-between 2024-01-01 2024-01-05", "-3"}},
       RunDaysBetween},
      {"in-range",
       "RDATE",
       "1 when LOW <= DATE <= HIGH, else 0",
       "Prints 1 when DATE lies between LOW and HIGH, both ends included, and 0 otherwise "
       "(also when LOW is after HIGH).",
       {{"DATE", Kind::kDate, kDateAbout},
        {"LOW", Kind::kDate, "the first date of the range"},
        {"HIGH", Kind::kDate, "the last date of the range"}},
       {},
       {{"daykit in-range 2024-01-05 2024-01-01 2024-01-31", "1"}},
       RunInRange},
      {"quarter",
       "QuarterYear",
       "quarter 1 to 4 of a fiscal or calendar year, 99 outside",
       "Prints the quarter of the fiscal year starting on START in which DATE falls, or of "
       "DATE's calendar year with --calendar-year; 99 when DATE lies outside the fiscal year.",
       {{"DATE", Kind::kDate, kDateAbout},
        {"START", Kind::kDate, "the first day of the fiscal year", "--calendar-year"}},
       {{"--calendar-year", Kind::kFlag, "",
         "quarters of DATE's calendar year; START is not needed"}},
       {{"daykit quarter 2024-01-05 2023-07-01", "3"},
        {"daykit quarter --calendar-year 2024-04-01", "2"}},
       RunQuarter},
      {"work-days",
       "WorkDays",
       "days from FIRST to LAST that are Tuesday to Saturday",
       "Prints how many days from FIRST to LAST, both included, fall on Tuesday to Saturday "
       "(the library leaves out Sunday and Monday); 0 when FIRST is after LAST. A count past "
       "32767, which the library's 16-bit result would wrap, is refused.",
       {{"FIRST", Kind::kDate, "the first date of the span"},
        {"LAST", Kind::kDate, "the last date of the span", "--today"}},
       {{"--today", Kind::kFlag, "", "let the library use today's date instead of LAST"}},
       {{"daykit work-days 2024-01-07 2024-01-13", "5"}},
       RunWorkDays},
      {"bdate",
       "BDate",
       "DATE moved by DAYS, then forward past a weekend",
       "Prints DATE plus DAYS (or plus one day with --next-day), moved forward to the Monday "
       "when it falls on a Saturday or a Sunday. DAYS is a 16-bit number and may be negative.",
       {{"DATE", Kind::kDate, kDateAbout},
        {"DAYS", Kind::kShort, "days to add, -32768 to 32767", "--next-day"}},
       {{"--next-day", Kind::kFlag, "", "move by one day whatever DAYS holds; DAYS is not needed"}},
       {{"daykit bdate 2024-01-05 1", "2024-01-08"},
        {"daykit bdate --next-day 2024-01-05 --date-format '%A %d %B %Y'",
         "Monday 08 January 2024"},
        {"daykit --serial bdate 81457 -5", "81453"}},
       RunBDate},
      {"round-off",
       "RoundOff",
       "VALUE rounded to a whole multiple of UNIT",
       "Prints VALUE rounded to the nearest whole multiple of UNIT, halves away from zero; 0 "
       "when UNIT is 0. Printed with every digit needed to read back the same number.",
       {{"VALUE", Kind::kReal, "the number to round"},
        {"UNIT", Kind::kReal, "the unit, e.g. 0.01 or 5"}},
       {},
       {{"daykit round-off 7.5 5", "10"},
        {"daykit round-off 1234.567 0.05", "1234.55"},
        {"daykit round-off 12345678901234.56 0.01", "12345678901234.56"}},
       RunRoundOff},
      {"conv-hours",
       "ConvHours",
       "HHMM clock time to hours and hundredths",
       "Prints the clock time or duration HHMM in hours and hundredths written the same way: "
       "10:30 is 10.50 hours, so 1030 gives 1050.",
       {{"HHMM", Kind::kLong, "hours times 100 plus minutes, e.g. 845"}},
       {},
       {{"daykit conv-hours 1030", "1050"}, {"daykit conv-hours 845", "875"}},
       RunConvHours},
      {"busday-count",
       "",
       "business days from BEGIN up to END, END left out",
       "Prints how many business days lie from BEGIN up to the day before END: negative, "
       "counting from END up to the day before BEGIN, when END is before BEGIN. Business days "
       "are the days of the working week that are not holidays.",
       {{"BEGIN", Kind::kDate, kDateAbout}, {"END", Kind::kDate, "the day after the span"}},
       {kWeekmask, kHolidays},
       {{"daykit busday-count 2024-01-01 2024-02-01", "23"},
        {"daykit busday-count 2024-02-01 2024-01-01", "-23"},
        {"daykit busday-count --weekmask 'Sun Mon Tue Wed Thu' 2024-01-01 2024-01-08", "5"}},
       RunBusdayCount,
       PrepareBusiness},
      {"busday-offset",
       "",
       "DATE moved by N business days",
       "Rolls DATE to a business day as MODE says, then moves it by N business days (back when "
       "N is negative). MODE raise (the default) refuses a DATE that is not a business day; nat "
       "prints NaT for one; forward or following takes the next business day, backward or "
       "preceding the one before; modifiedfollowing and modifiedpreceding do so unless that "
       "crosses into another month, then go the other way.",
       {{"DATE", Kind::kDate, kDateAbout},
        {"N", Kind::kLong, "business days to move, -2147483648 to 2147483647"}},
       {{"--roll", Kind::kText, "MODE", "how DATE is rolled when it is not a business day",
         kRollModes},
        kWeekmask,
        kHolidays},
       {{"daykit busday-offset 2024-01-05 3", "2024-01-10"},
        {"daykit busday-offset --roll forward 2024-01-06 0", "2024-01-08"},
        {"daykit busday-offset --roll modifiedfollowing 2024-08-31 0", "2024-08-30"}},
       RunBusdayOffset,
       PrepareBusiness},
      {"is-busday",
       "",
       "yes when DATE is a business day, else no",
       "Prints yes and exits with 0 when DATE is a business day, else prints no and exits with "
       "1. With several dates, or in batch mode, it prints yes or no for each and exits with "
       "0 when every date was answered, whatever the answers, or 2 when one was not: a no is "
       "an answer, not a failed run (grep -c yes counts the business days).",
       {{"DATE", Kind::kDate, kDateAbout}},
       {kWeekmask, kHolidays},
       {{"daykit is-busday 2024-01-05", "yes"},
        {"daykit is-busday --weekmask 1111110 2024-01-06", "yes"}},
       RunIsBusday,
       PrepareBusiness},
      {"networkdays",
       "",
       "business days from START to END, both included, as a spreadsheet counts",
       "Prints how many business days lie from START to END, both counted, as a spreadsheet's "
       "NETWORKDAYS.INTL does: negative, counting from END to START, when END is before START. "
       "The weekend is a sheet's: a code or seven 0 and 1 where 1 marks a rest day.",
       {{"START", Kind::kDate, kDateAbout}, {"END", Kind::kDate, "the last day of the span"}},
       {kWeekend, kHolidays},
       {{"daykit networkdays 2024-01-01 2024-01-31", "23"},
        {"daykit networkdays 2024-01-31 2024-01-01", "-23"},
        {"daykit networkdays --weekend 0000110 2024-01-01 2024-01-07", "5"},
        {"daykit --serial-base sheet networkdays 45292 45322 --weekend 11", "27"}},
       RunNetworkdays,
       PrepareBusiness},
      {"workday",
       "",
       "the business day DAYS business days from START, as a spreadsheet moves",
       "Prints the DAYS-th business day after START (before it when DAYS is negative), START "
       "itself not counted, as a spreadsheet's WORKDAY.INTL does: so a START on a rest day "
       "moves from there, and 0 DAYS prints START as it is. The weekend is a sheet's, as for "
       "networkdays.",
       {{"START", Kind::kDate, kDateAbout},
        {"DAYS", Kind::kLong, "business days to move, -2147483648 to 2147483647"}},
       {kWeekend, kHolidays},
       {{"daykit workday 2024-01-06 1", "2024-01-08"},
        {"daykit workday 2024-01-06 0", "2024-01-06"},
        {"daykit workday --weekend 11 2024-01-05 -1", "2024-01-04"}},
       RunWorkday,
       PrepareBusiness},
      {"date",
       "",
       "DATE as it is",
       "Prints DATE as it is: as YYYY-MM-DD, or as --date-format or --serial say. With "
       "--input-format it turns dates from one form into another.",
       {{"DATE", Kind::kDate, kDateAbout}},
       {},
       {{"daykit date 2024-01-06", "2024-01-06"},
        {"daykit date 2024-01-06+30 --date-format '%A %d %B %Y'", "Monday 05 February 2024"},
        {"daykit --input-format '%d/%m/%Y' date 06/01/2024 --date-format %F", "2024-01-06"},
        {"daykit --serial-base sheet date 2024-01-05", "45296"}},
       RunDate},
      {"seq",
       "",
       "the dates from START towards END, one a line",
       "Prints START, START + DAYS, START + 2 DAYS, .. while they have not passed END (END "
       "itself when a step lands on it): forward for a positive DAYS, back for a negative one, "
       "nothing when END lies the other way. With --busdays only the business days of those. "
       "Printed as they come, so any span runs in little memory; it stops at the first line "
       "that cannot be written (status 5).",
       {{"START", Kind::kDate, kDateAbout}, {"END", Kind::kDate, "the last date it may print"}},
       {{"--step", Kind::kLong, "DAYS", "days from one date to the next (default 1; not 0)"},
        {"--busdays", Kind::kFlag, "", "print only the business days"},
        {"--weekmask", Kind::kText, "MASK",
         "with --busdays: the working week, as for busday-count"},
        {"--holidays", Kind::kText, "FILE", "with --busdays: the holidays, as for busday-count"}},
       {{"daykit seq 2024-01-30 2024-02-02", "2024-01-30\n2024-01-31\n2024-02-01\n2024-02-02"},
        {"daykit seq 2024-01-05 2024-01-09 --busdays", "2024-01-05\n2024-01-08\n2024-01-09"},
        {"daykit seq 2024-03-31 2024-01-01 --step -30 --date-format %d.%m.",
         "31.03.\n01.03.\n31.01.\n01.01."}},
       RunSeq,
       PrepareSeq},
      {"calendar",
       "CCalendar",
       "pick a date in the calendar popup",
       "Opens the month calendar on DATE (today by default) and prints the date it returns. "
       "Without a display the popup returns its default at once; daykit prints it, says so on "
       "stderr and exits with status 4.",
       {},
       {{"--date", Kind::kDate, "DATE", "the date the calendar opens on (default today)"}},
       {{"daykit calendar --date 2024-01-05", ""}},
       RunCalendar},
      {"calculator",
       "Calculator",
       "work out a figure in the calculator popup",
       "Opens the pocket calculator and prints the figure it returns, with every digit needed "
       "to read back the same number. Without a display the popup returns 0 at once; daykit prints "
       "it, says so on "
       "stderr and exits with status 4.",
       {},
       {},
       {{"daykit calculator", ""}},
       RunCalculator},
      {"demo",
       "",
       "a table of every function's answers, then the popups",
       "Prints one table of every pure entry point's answer for today and for 5 January 2024, "
       "then opens the calendar and the calculator when a display is available.",
       {},
       {},
       {{"daykit demo", ""}},
       RunDemo},
  };
  return table;
}

}  // namespace

// Looks an option up by its full name, dashes included. One that was not given yields a default
// Value: given false, numbers 0, text empty. A caller for whom 0 means something must therefore
// ask Has first, as StepOf does: without that check a missing --step would read as 0, which
// PrepareSeq refuses, instead of the default 1. The reference for a given option points into this
// call's map and is good only as long as the Call is.
const Value& Call::Option(std::string_view option) const {
  // Static because a reference to it is returned; an ordinary local would be gone by the time the
  // caller read it.
  static const Value kNone;
  // find leaves the map as it is. Indexing with [] would not compile in a const method, and it
  // would insert the missing option, after which Has would report it as given.
  const auto found = options.find(option);
  return found == options.end() ? kNone : found->second;
}

// The commands in table order, as a view of the table itself and not a copy.
std::span<const Command> Commands() {
  return Table();
}

// Matches the whole name with case counting: "dow" is found, while "DOW", the entry point's name,
// is not. An unknown name gives null, which the caller must test before use. The pointer leads
// into the static table, so it may be kept for the whole run, as Call::command needs.
const Command* FindCommand(std::string_view name) {
  // The loop has to bind by reference: with a copy, the address returned below would be that of a
  // loop variable that no longer exists.
  for (const Command& command : Table()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// These are not part of what OptionsOf returns, so code that needs everything a command accepts
// has to take both lists.
std::span<const OptionSpec> CommonOptions() {
  return kCommonOptions;
}

// Gives the batch options without regard to any command; whether a command takes them is decided
// in OptionsOf.
std::span<const OptionSpec> BatchOptions() {
  return kBatchOptions;
}

// Builds a new list on each call, the command's own options first and the batch options after
// them. seq has four of its own and so gives five, round-off has none and gives --input alone, and
// demo gives an empty list. The copied specs still view the string literals of the table, so they
// stay valid after the command reference is gone.
std::vector<OptionSpec> OptionsOf(const Command& command) {
  // A copy, so that the options appended below do not end up in the shared table.
  std::vector<OptionSpec> options(command.options.begin(), command.options.end());
  // A batch line supplies operands, so a command without any, such as calendar, gets no --input.
  // The test looks at the declared operands, not at those still needed: bdate keeps --input even
  // when --next-day makes DAYS unnecessary.
  if (!command.operands.empty())
    options.insert(options.end(), std::begin(kBatchOptions), std::end(kBatchOptions));
  return options;
}

}  // namespace daykit::host

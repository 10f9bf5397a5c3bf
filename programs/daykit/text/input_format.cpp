/*
 * Reads dates through a percent-directive format and checks beforehand that a format yields a
 * whole day. Walk parses the format for both jobs: GivenBy runs it without a text to see which
 * fields it gives, and ReadDateIn runs it with a Reader that moves through the text and fills a
 * Fields. The fields are then resolved to a year and a day number, and redundant ones are
 * compared. CheckInputFormat must accept the format first, since ReadDateIn relies on a year and a
 * whole day being given.
 */
#include "programs/daykit/text/input_format.h"

#include <optional>
#include <string>

#include "programs/daykit/failure.h"
#include "programs/daykit/text/date_format.h"
#include "programs/daykit/text/date_text.h"
#include "programs/daykit/text/numbers.h"
#include "runtime/values/day_number.h"

namespace daykit::host {
namespace {

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Folds ASCII letters only, so matching names does not depend on the locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[noreturn]] void RefuseFormat(std::string_view format, const std::string& why) {
  throw UsageError(Quoted("--input-format", format) + ": " + why);
}

// A directive that --input-format does not read: not one at all, a flag or
// width, or one that only prints.
[[noreturn]] void RefuseDirective(std::string_view format, char letter,
                                  const DateDirective* directive) {
  std::string directive_text = "%";
  directive_text += letter;
  if (directive != nullptr) {
    RefuseFormat(format, directive_text +
                             " is printed by --date-format but not read (daykit "
                             "--help lists those read)");
  }
  // Walk takes one character after the %, so %-d arrives here with the letter '-' and %10Y with
  // '1'.
  if (IsDigit(letter) || letter == '-' || letter == '_' || letter == '^') {
    RefuseFormat(format, "flags and widths are for --date-format; a date is read without them");
  }
  RefuseFormat(format, directive_text + " is not a directive (daykit --help lists them)");
}

// Calls visit(letter) for each directive of the format, %F and %D as the
// fields they stand for, and visit(0, c) for each other character.
template <typename Visit>
void Walk(std::string_view format, Visit visit) {
  for (std::size_t at = 0; at < format.size();) {
    const char c = format[at++];
    if (c != '%') {
      visit('\0', c);
      continue;
    }
    // Skipped before the end check, so that a format ending in "%E" is refused like one ending in
    // a bare %.
    if (at < format.size() && (format[at] == 'E' || format[at] == 'O')) ++at;
    if (at == format.size()) {
      RefuseFormat(format, "a % at the end starts no directive (write %% for a %)");
    }
    const char letter = format[at++];
    const DateDirective* directive = FindDateDirective(letter);
    if (directive == nullptr || !directive->read) RefuseDirective(format, letter, directive);
    // The expansions hold only plain fields and literals, so the recursion goes one level deep.
    // The visitor is copied on the way down; both visitors capture by reference, so the copies
    // fill the same fields.
    if (letter == 'F' || letter == 'D') {
      Walk(letter == 'F' ? "%Y-%m-%d" : "%m/%d/%y", visit);
    } else if (letter == 'n' || letter == 't') {
      visit('\0', ' ');
    } else if (letter == '%') {
      visit('\0', '%');
    } else {
      visit(letter, '\0');
    }
  }
}

// What a text gave, field by field.
struct Fields {
  // An empty field was not given by the format; Set needs this to tell a first value from a
  // repeat.
  std::optional<std::int64_t> year;
  std::optional<int> century, year_of_century, month, day, day_of_year, weekday;  // 0 Sunday
};

// Matches strictly forward: a step either consumes its part of the text or throws through
// Mismatch, so there is no backtracking. It holds views, so the text and the format must outlive
// it.
class Reader {
 public:
  Reader(std::string_view what, std::string_view text, std::string_view format)
      : what_(what), text_(text), format_(format) {}

  void Literal(char c) {
    // Because a blank may match nothing, "%d %m" also reads "0512" as day 5, month 12.
    if (IsWhite(c)) {
      while (at_ < text_.size() && IsWhite(text_[at_])) ++at_;
    } else if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
    } else {
      Mismatch("'" + std::string(1, c) + "' expected");
    }
  }

  void Field(char letter, Fields& fields) {
    switch (letter) {
      case 'Y':
        return Set(fields.year, Year(), "year");
      case 'C':
        return Set(fields.century, Number(2, letter), "century");
      case 'y':
        return Set(fields.year_of_century, Number(2, letter), "year");
      case 'm':
        return Set(fields.month, Number(2, letter), "month");
      case 'd':
      case 'e':
        return Set(fields.day, Number(2, letter), "day");
      case 'j':
        return Set(fields.day_of_year, Number(3, letter), "day of the year");
      case 'u': {
        const int weekday = Number(1, letter);
        // Number returns 0 to 9 here, so both bounds are needed. Sunday is 7 in this numbering,
        // and 7 % 7 folds it to the 0 that %w uses.
        if (weekday < 1 || weekday > 7) Mismatch("a weekday 1 to 7 (%u) expected");
        return Set(fields.weekday, weekday % 7, "weekday");
      }
      case 'w': {
        const int weekday = Number(1, letter);
        if (weekday > 6) Mismatch("a weekday 0 to 6 (%w) expected");
        return Set(fields.weekday, weekday, "weekday");
      }
      case 'A':
      case 'a':
        return Set(fields.weekday, Name(7, WeekdayName, 0), "weekday");
      // Walk has already resolved %F, %D, %n, %t and %%. Another directive marked as read in the
      // table would land here and be taken for a month's name unless it gets its own case.
      default:  // B b h
        return Set(fields.month, Name(12, MonthName, 1), "month");
    }
  }

  void End() const {
    // Trailing white space is refused too, unless the format ends in a blank that absorbs it.
    if (at_ < text_.size()) Mismatch("nothing expected after the date");
  }

  [[noreturn]] void Mismatch(const std::string& why) const {
    const std::string_view rest = text_.substr(at_);
    throw UsageError(Quoted(what_, text_) + " does not match " + Quoted("--input-format", format_) +
                     ": " + why + " at " +
                     (rest.empty() ? std::string("the end") : Quoted("", rest).substr(1)));
  }

 private:
  // Up to `most` digits after optional blanks.
  int Number(std::size_t most, char letter) {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    // Taken after the blanks, so the width counts digits alone. The digits are taken greedily:
    // "%m%d" reads "115" as month 11, day 5.
    const std::size_t start = at_;
    int value = 0;
    while (at_ < text_.size() && at_ - start < most && IsDigit(text_[at_])) {
      value = value * 10 + (text_[at_++] - '0');
    }
    if (at_ == start) Mismatch("a number (%" + std::string(1, letter) + ") expected");
    return value;
  }

  // Four digits, or after a sign up to nine.
  std::int64_t Year() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    const bool sign = at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-');
    const bool negative = sign && text_[at_] == '-';
    at_ += sign;
    const std::size_t start = at_;
    std::int64_t value = 0;
    // The limit of four lets "%Y%m%d" split "20240105" into 2024, 01 and 05. After a sign all the
    // digits of "+20240105" go to the year and %m then finds none. Nine digits cannot overflow the
    // value.
    while (at_ < text_.size() && at_ - start < (sign ? 9u : 4u) && IsDigit(text_[at_])) {
      value = value * 10 + (text_[at_++] - '0');
    }
    if (at_ == start) Mismatch("a year (%Y) expected");
    return negative ? -value : value;
  }

  // The full name or its first three letters, any case; first is the number
  // of the first name.
  int Name(int count, std::string_view (*name_of)(int), int first) {
    for (int k = first; k < first + count; ++k) {
      const std::string_view name = name_of(k);
      // The full name goes first: matching "Jan" in "January" would leave "uary" for the next part
      // of the format.
      for (const std::size_t size : {name.size(), std::size_t{3}}) {
        bool same = at_ + size <= text_.size();
        for (std::size_t i = 0; same && i < size; ++i)
          same = Lower(text_[at_ + i]) == Lower(name[i]);
        if (same) {
          at_ += size;
          return k;
        }
      }
    }
    Mismatch(first == 0 ? "a weekday's name expected" : "a month's name expected");
  }

  template <typename T, typename V>
  void Set(std::optional<T>& field, V value, const char* name) {
    // Different directives share a field, so %b and %m meet here: "Jan" with "01" passes, "Jan"
    // with "02" is refused.
    if (field && *field != static_cast<T>(value)) {
      Mismatch(std::string("a second ") + name + " unlike the first");
    }
    field = static_cast<T>(value);
  }

  std::string_view what_, text_, format_;
  // Index of the first unread character; it never passes the end of the text, which keeps the
  // substr in Mismatch valid.
  std::size_t at_ = 0;
};

// Which fields a format gives.
struct Given {
  bool year = false, year_of_century = false, century = false, month = false, day = false,
       day_of_year = false;
};

Given GivenBy(std::string_view format) {
  Given given;
  // Literals arrive with the letter '\0' and set nothing; %F arrives as Y, m and d.
  Walk(format, [&](char letter, char) {
    given.year |= letter == 'Y';
    given.year_of_century |= letter == 'y';
    given.century |= letter == 'C';
    given.month |= letter == 'm' || letter == 'B' || letter == 'b' || letter == 'h';
    given.day |= letter == 'd' || letter == 'e';
    given.day_of_year |= letter == 'j';
  });
  return given;
}

// Rounds toward minus infinity where / truncates: -44 / 100 is 0, but year -44 lies in century -1.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

void CheckInputFormat(std::string_view format) {
  const Given given = GivenBy(format);
  if (!given.year && !given.year_of_century) {
    RefuseFormat(format, "it reads no year: give %Y, or %y (with %C for its century)");
  }
  if (!given.day_of_year && !(given.month && given.day)) {
    RefuseFormat(format,
                 "it reads no whole day: give a month (%m, %b or %B) and its day (%d "
                 "or %e), or the day of the year (%j)");
  }
}

std::int64_t ReadDateIn(std::string_view what, std::string_view text, std::string_view format) {
  Reader reader(what, text, format);
  Fields fields;
  Walk(format, [&](char letter, char c) {
    if (letter == '\0') {
      reader.Literal(c);
    } else {
      reader.Field(letter, fields);
    }
  });
  reader.End();

  std::int64_t year = 0;
  if (fields.year_of_century) {
    const int within = *fields.year_of_century;
    // An explicit %C wins over the pivot: "69" alone gives 1969 and "68" 2068, while century 18
    // with "69" gives 1869.
    const std::int64_t century = fields.century ? *fields.century : within < 69 ? 20 : 19;
    year = century * 100 + within;
    if (fields.year && *fields.year != year) {
      reader.Mismatch("a year " + std::to_string(*fields.year) + " unlike its %y and %C");
    }
  } else {
    // Set whenever there is no %y: the checked format has one of the two, and the Reader fills
    // each field it meets or throws.
    year = *fields.year;
    if (fields.century && FloorDivide(year, 100) != *fields.century) {
      reader.Mismatch("a century unlike the year's");
    }
  }
  std::int64_t serial = 0;
  if (fields.day_of_year) {
    const int length = runtime::DaysInMonth(year, 2) == 29 ? 366 : 365;
    if (*fields.day_of_year < 1 || *fields.day_of_year > length) {
      throw UsageError(Quoted(what, text) + " is not a date: " + std::to_string(year) + " has " +
                       std::to_string(length) + " days");
    }
    // Day 1 is 1 January itself, hence the - 1: day 60 of 2024 is 29 February.
    serial = runtime::DayNumberFromCivil(year, 1, 1) + *fields.day_of_year - 1;
  }
  if (fields.month && fields.day) {
    // Refuses a missing month or day before the comparison with %j, which therefore sees two
    // existing days.
    const std::int64_t day = ExistingDay(what, text, {year, *fields.month, *fields.day});
    if (fields.day_of_year && day != serial) {
      throw UsageError(Quoted(what, text) + " is not a date: day " +
                       std::to_string(*fields.day_of_year) + " of " + std::to_string(year) +
                       " is " + IsoDate(serial) + ", not " + IsoDate(day));
    }
    serial = day;
  }
  // The weekday only confirms a day already settled and never selects one: 2024-01-05 is a Friday,
  // so "Mon" beside it is refused.
  const int weekday = runtime::WeekdayOfDayNumber(serial);
  if (fields.weekday && *fields.weekday != weekday) {
    throw UsageError(Quoted(what, text) + " is not a date: " + IsoDate(serial) + " is a " +
                     std::string(WeekdayName(weekday)) + ", not a " +
                     std::string(WeekdayName(*fields.weekday)));
  }
  // Not limited to int32: a signed nine-digit year gives a day number in the hundreds of billions,
  // so a caller that narrows the result must check its range.
  return serial;
}

}  // namespace daykit::host

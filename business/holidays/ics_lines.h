// The content lines of an iCalendar file: folded lines joined, each line's
// name, parameters and value told apart, and the number of the physical line
// it starts on kept for messages. Blank lines are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace daykit::business {

struct IcsParameter {
  std::string_view name;
  std::string_view value;  // as written after '=', a list and its quotes included
};

struct IcsLine {
  std::size_t number = 0;
  std::string_view name;
  std::vector<IcsParameter> parameters;
  std::string_view value;
};

class IcsLines {
 public:
  explicit IcsLines(std::string_view text) : text_(text) {}

  // The next content line; its views last until the next call. False at the
  // end. Throws FileFault for a line that is not NAME[;PARAM=VALUE...]:VALUE
  // or that continues no line.
  bool Next(IcsLine& line);

  // The number of the last physical line read.
  std::size_t LastNumber() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t number_ = 0;
  std::string unfolded_;
};

// A parameter's value without the quotes of a quoted one.
std::string_view Unquoted(std::string_view value);

// The value of the parameter `name` of `line`, or empty.
std::string_view ParameterOf(const IcsLine& line, std::string_view name);

}  // namespace daykit::business

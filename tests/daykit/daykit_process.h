// Runs the built daykit program as a separate process and collects what it
// printed and its exit status.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace daykit::host_test {

struct Outcome {
  std::string out;  // stdout
  std::string err;  // stderr
  int status = -1;  // exit status, or -1 when the process did not exit normally
};

// Environment changes for one run: a value sets a variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// Runs `program` (the built daykit unless given) with `arguments`, always
// with DISPLAY removed and LC_ALL=C unless `env` says otherwise, and with
// standard input read from `input_file`.
Outcome RunDaykit(const std::vector<std::string>& arguments, const EnvChanges& env = {},
                  const std::string& program = {}, const std::string& input_file = "/dev/null");

// Runs the built daykit with `arguments` and `input` on its standard input.
Outcome RunDaykitOn(const std::string& input, const std::vector<std::string>& arguments);

// The paths of the build's daykit and of an edition's shared library (32 or 16).
std::string DaykitPath();
std::string LibraryPath(int edition);

// The options that select an edition and a way of binding, for running the
// same arguments in every configuration.
struct Binding {
  std::string name;  // "32 by name"
  std::vector<std::string> options;
};
std::vector<Binding> AllBindings();

// Splits a shell line written with plain words and single quotes.
std::vector<std::string> ShellWords(const std::string& line);

}  // namespace daykit::host_test

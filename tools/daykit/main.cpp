// daykit: the DayKit entry points from the shell. It loads the library with
// dlopen and never links its code.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/daykit/bash_completion.h"
#include "tools/daykit/command_line.h"
#include "tools/daykit/failure.h"
#include "tools/daykit/help.h"
#include "tools/daykit/library.h"
#include "tools/daykit/man_page.h"

#ifndef DAYKIT_VERSION
#define DAYKIT_VERSION "unknown"
#endif

using namespace daykit::host;

namespace {

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "daykit: %s\n", message.c_str());
  return status;
}

int Run(const CommandLine& line) {
  const Call& call = line.call;
  if (line.request == Request::kHelp) {
    std::fputs((call.command != nullptr ? CommandHelp(*call.command) : ProgramHelp()).c_str(),
               stdout);
    return 0;
  }
  const Library library = OpenLibrary(call.settings.library);
  int status = 0;
  if (line.request == Request::kVersion) {
    const std::string version = LibraryVersion(library);
    std::printf("daykit %s\n%s %s (%s)\n", DAYKIT_VERSION, EditionFileName(library.edition).c_str(),
                version.empty() ? "of unknown version" : version.c_str(), library.path.c_str());
  } else {
    status = call.command->run(call, library);
  }
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Day and month names of --date-format follow the user's locale; numbers stay in "C".
  std::setlocale(LC_TIME, "");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Not in --help: the build writes the manual page and the completion with these.
  if (arguments == std::vector<std::string>{"--print-man"}) {
    return std::fputs(ManPage(DAYKIT_VERSION).c_str(), stdout) < 0 ? 1 : 0;
  }
  if (arguments == std::vector<std::string>{"--print-completion"}) {
    return std::fputs(BashCompletion().c_str(), stdout) < 0 ? 1 : 0;
  }
  try {
    const CommandLine line = ReadCommandLine(arguments);
    return Run(line);
  } catch (const UsageError& error) {
    return Fail(kExitUsage, error.what());
  } catch (const LibraryError& error) {
    return Fail(kExitLibrary, error.what());
  }
}

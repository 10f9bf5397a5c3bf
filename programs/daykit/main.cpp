// daykit: the DayKit entry points from the shell. It loads the library with
// dlopen and never links its code.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "programs/daykit/batch/batch.h"
#include "programs/daykit/cli/bash_completion.h"
#include "programs/daykit/cli/command_line.h"
#include "programs/daykit/cli/help.h"
#include "programs/daykit/cli/man_page.h"
#include "programs/daykit/commands/output.h"
#include "programs/daykit/commands/session.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/loading/library.h"

#ifndef DAYKIT_VERSION
#define DAYKIT_VERSION "unknown"
#endif
#ifndef DAYKIT_RELEASE_DATE
#define DAYKIT_RELEASE_DATE ""
#endif

using namespace daykit::host;

namespace {

int Fail(int status, const std::string& message) {
  FlushOutput();  // the results before the failure, if any, come first
  std::fprintf(stderr, "daykit: %s\n", message.c_str());
  return status;
}

// A command's own failure, once its line was read: its name leads the message.
template <typename Step>
void Named(const Command& command, Step step) {
  try {
    step();
  } catch (const UsageError& error) {
    throw UsageError(std::string(command.name) + ": " + error.what());
  }
}

// The program's version needs no library: when none loads, the second line
// says why instead, and the status is still 0.
void PrintVersions(const LibraryRequest& request) {
  std::printf("daykit %s\n", DAYKIT_VERSION);
  try {
    const Library library = OpenLibrary(request);
    const std::string version = LibraryVersion(library);
    std::printf("%s %s (%s)\n", EditionFileName(library.edition).c_str(),
                version.empty() ? "of unknown version" : version.c_str(), library.path.c_str());
  } catch (const LibraryError& error) {
    std::printf("no library loaded: %s\n", error.what());
  }
}

int Run(const CommandLine& line) {
  const Call& call = line.call;
  if (line.request == Request::kHelp) {
    PrintBlock(call.command != nullptr ? CommandHelp(*call.command) : ProgramHelp());
    return 0;
  }
  if (line.request == Request::kVersion) {
    PrintVersions(call.settings.library);
    return 0;
  }
  Session session(call.settings.library);
  if (call.command->prepare != nullptr) {
    Named(*call.command, [&] { call.command->prepare(call, session); });
  }
  int status = 0;
  if (line.input || !line.queries.empty()) {
    status = RunBatch(line, session);
  } else {
    Named(*call.command, [&] { status = call.command->run(call, session); });
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Not in --help: the build writes the manual page and the completion with these.
  if (arguments == std::vector<std::string>{"--print-man"}) {
    return std::fputs(ManPage(DAYKIT_VERSION, DAYKIT_RELEASE_DATE).c_str(), stdout) < 0 ? 1 : 0;
  }
  if (arguments == std::vector<std::string>{"--print-completion"}) {
    return std::fputs(BashCompletion().c_str(), stdout) < 0 ? 1 : 0;
  }
  try {
    const CommandLine line = ReadCommandLine(arguments);
    return StatusAfterOutput(Run(line));
  } catch (const UsageError& error) {
    return Fail(kExitUsage, error.what());
  } catch (const LibraryError& error) {
    return Fail(kExitLibrary, error.what());
  } catch (const std::bad_alloc&) {
    return Fail(kExitUsage, "out of memory");
  }
}

/*
 * Starts a program as a child process, drains its stdout and stderr through two pipes and returns
 * both with the exit status. RunDaykit is the core: it builds the argument list and environment,
 * spawns, reads until both pipes close and only then waits for the child. RunDaykitOn goes through
 * it too, handing over the input as a temporary file, so nothing has to be written to the child
 * while its output is read. The remaining functions supply paths, option sets and argument words
 * for such runs.
 */
#include "tests/daykit/daykit_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace daykit::host_test {
namespace {

// Entries of env replace the defaults of the same name, so a test can put DISPLAY back. Inherited
// variables that appear in the changes are left out first, so a changed name is not passed twice:
// with LC_ALL=C.UTF-8 inherited, the child sees just LC_ALL=C.
std::vector<std::string> Environment(const EnvChanges& env) {
  EnvChanges changes = {{"DISPLAY", std::nullopt}, {"LC_ALL", "C"}};
  for (const auto& [name, value] : env) changes[name] = value;
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (!changes.contains(name)) result.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

}  // namespace

Outcome RunDaykit(const std::vector<std::string>& arguments, const EnvChanges& env,
                  const std::string& program, const std::string& input_file) {
  const std::string path = program.empty() ? DaykitPath() : program;
  std::vector<std::string> words = {path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer to the strings inside words, which must not change from here until the
  // spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = Environment(env);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, input_file.c_str(), O_RDONLY, 0);
  for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end open, read would not report end of file and the loop below
  // would not finish.
  close(out_pipe[1]);
  close(err_pipe[1]);
  Outcome outcome;
  if (spawned != 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    outcome.err = std::string("spawn failed: ") + std::strerror(spawned);
    return outcome;
  }
  // Both pipes at once, so that a full stderr cannot stall the child.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&outcome.out, &outcome.err};
  int open_pipes = 2;
  while (open_pipes > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int k = 0; k < 2; ++k) {
      // A hangup without data also sets revents; read then returns 0 and the pipe is closed. poll
      // ignores the -1 left in its place.
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[k]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[k].fd);
        fds[k].fd = -1;
        --open_pipes;
      }
    }
  }
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return outcome;
}

Outcome RunDaykitOn(const std::string& input, const std::vector<std::string>& arguments) {
  static int count = 0;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("daykit_input_" + std::to_string(getpid()) + "_" + std::to_string(count++));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child opens it.
  std::ofstream(path, std::ios::binary) << input;
  Outcome outcome = RunDaykit(arguments, {}, {}, path.string());
  std::filesystem::remove(path);
  return outcome;
}

std::string DaykitPath() {
  return DAYKIT_PROGRAM;
}

std::string LibraryPath(int edition) {
  return edition == 16 ? DAYKIT_LIBRARY16 : DAYKIT_LIBRARY32;
}

std::vector<Binding> AllBindings() {
  return {{"32 by name", {}},
          {"32 by ordinal", {"--by-ordinal"}},
          {"16 by name", {"--edition", "16"}},
          {"16 by ordinal", {"--edition", "16", "--by-ordinal"}}};
}

// in_word is kept apart from word so that '' gives an empty word. Quotes join what they touch: a'b
// c'd is the one word ab cd, and a run of spaces adds no words.
std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '\'') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '\'') {
      quoted = true;
      in_word = true;
    } else if (c == ' ') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

}  // namespace daykit::host_test

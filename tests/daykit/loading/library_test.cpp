// Finding and binding the library: beside the program, in ../lib from it,
// by --library; status 3 with one line when it cannot be loaded or bound.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

namespace fs = std::filesystem;

// A scratch directory that is removed with the fixture.
class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/daykit-host-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A copy of daykit at `where`, with the libraries linked in `lib_dir` (if any).
  std::string Install(const fs::path& where, const fs::path& lib_dir) {
    fs::create_directories(where.parent_path());
    fs::copy_file(DaykitPath(), where);
    if (!lib_dir.empty()) {
      fs::create_directories(lib_dir);
      fs::create_symlink(LibraryPath(32), lib_dir / "libdaykit32.so");
      fs::create_symlink(LibraryPath(16), lib_dir / "libdaykit16.so");
    }
    return where;
  }

  fs::path dir_;
};

// A failed load must leave stdout empty and put one line on stderr. The first newline has to be
// the last character: "abc\n" has size 4 and its newline at 3. An empty mention is found at
// position 0 of whatever was printed, so passing "" leaves that check out.
void ExpectLoadFailure(const Outcome& outcome, const std::string& mention) {
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.out, "");
  // Needed before the next check: for an empty string find gives npos and size() - 1 wraps round
  // to the same value, so the comparison would hold.
  ASSERT_FALSE(outcome.err.empty());
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
  EXPECT_NE(outcome.err.find(mention), std::string::npos) << outcome.err;
}

// Asks the dynamic loader itself, from within the test process, by a bare name without a
// directory. Tests that expect a library to be missing use this to step aside where the loader
// would find one anyway.
bool OnSystemSearchPath(const char* soname) {
  void* installed = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  const bool found = installed != nullptr;
  if (found) dlclose(installed);
  return found;
}

TEST_F(Library, UnusableLibrariesGiveStatusThree) {
  const fs::path text = dir_ / "libnotes.so";
  std::ofstream(text) << "not a shared object\n";
  ExpectLoadFailure(RunDaykit({"--library", "/nonexistent/libdaykit32.so", "dow", "today"}),
                    "/nonexistent/libdaykit32.so");
  // This file exists and can be read, so the failure comes from its contents, unlike the missing
  // path above.
  ExpectLoadFailure(RunDaykit({"--library", text, "dow", "today"}), text.string());
  // Each edition lacks the other's names.
  ExpectLoadFailure(RunDaykit({"--edition", "16", "--library", LibraryPath(32), "dow", "today"}),
                    "CONVHOURS");
  ExpectLoadFailure(RunDaykit({"--library", LibraryPath(16), "dow", "today"}), "ConvHours");
  ExpectLoadFailure(RunDaykit({"--library", LibraryPath(16), "--by-ordinal", "dow", "today"}),
                    "ConvHours");
}

// The other edition's file is named as such, with the --edition that loads
// it; a file that is neither edition is not taken for one.
TEST_F(Library, TheOtherEditionsFileNamesTheEditionToGive) {
  const std::string add16 = ": it is the CONVHOURS edition; add --edition 16\n";
  const std::string use32 = ": it is the ConvHours edition; use --edition 32, the default\n";
  const struct {
    std::vector<std::string> options;
    std::string ending;
  } kRows[] = {
      {{"--library", LibraryPath(16)}, "lacks the entry point ConvHours (ordinal 1)" + add16},
      {{"--library", LibraryPath(16), "--by-ordinal"}, add16},
      {{"--edition", "16", "--library", LibraryPath(32)},
       "lacks the entry point CONVHOURS (ordinal 1)" + use32},
      {{"--library", fs::path(LibraryPath(32)).parent_path() / "libdaykit-business.so"},
       ": it is neither DayKit edition\n"},
  };
  // Each row checks how the message ends, since the start holds a path that depends on the build.
  for (const auto& row : kRows) {
    std::vector<std::string> arguments = row.options;
    arguments.insert(arguments.end(), {"dow", "2024-01-05"});
    const Outcome outcome = RunDaykit(arguments);
    SCOPED_TRACE(outcome.err);
    // Only the status and the one-line form are checked here; the wording is compared below.
    ExpectLoadFailure(outcome, "");
    // Without this, a message shorter than the ending would make the subtraction wrap and substr
    // throw out_of_range.
    ASSERT_GE(outcome.err.size(), row.ending.size());
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - row.ending.size()), row.ending);
    EXPECT_EQ(outcome.err.find("-bit"), std::string::npos);
  }
}

TEST_F(Library, LibraryOptionNamesAFile) {
  for (const int edition : {32, 16}) {
    const Outcome outcome = RunDaykit({"--edition", std::to_string(edition), "--library",
                                       LibraryPath(edition), "cadate", "2024-01-05"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The comparison is exact, so the space before the newline is part of the expected answer.
    EXPECT_EQ(outcome.out, "5-Jan-2024 \n");
  }
}

TEST_F(Library, FoundBesideTheProgramOrInLibFromIt) {
  // The two layouts: program and libraries together in flat/, and tree/bin/daykit with its
  // libraries in tree/lib. No --library is given below, so the program has to find them from its
  // own location.
  const std::string beside = Install(dir_ / "flat" / "daykit", dir_ / "flat");
  const std::string split = Install(dir_ / "tree" / "bin" / "daykit", dir_ / "tree" / "lib");
  for (const std::string& program : {beside, split}) {
    for (const std::string edition : {"32", "16"}) {
      SCOPED_TRACE(program + " edition " + edition);
      const Outcome outcome = RunDaykit({"--edition", edition, "moy", "2024-02-10"}, {}, program);
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.out, "Feburary \n");
    }
  }
}

TEST_F(Library, MissingLibraryGivesStatusThree) {
  // An installed library would let the lone program answer normally, and the expected failure
  // would not occur.
  if (OnSystemSearchPath("libdaykit32.so.1")) {
    GTEST_SKIP() << "libdaykit32.so is installed on the system's search path";
  }
  const std::string alone = Install(dir_ / "alone" / "daykit", {});
  // LD_LIBRARY_PATH is removed because the child would otherwise inherit it from the test run and
  // might find the library there.
  ExpectLoadFailure(RunDaykit({"dow", "today"}, {{"LD_LIBRARY_PATH", std::nullopt}}, alone),
                    "libdaykit32.so");
}

// A command loads the libraries it calls and no other: the business commands
// answer where neither edition is, the editions' commands where the business
// library is not, and each refuses with the one it lacks.
TEST_F(Library, EachCommandLoadsOnlyWhatItCalls) {
  const fs::path business_only = dir_ / "business" / "lib";
  // The empty lib_dir makes Install copy the program alone; the link made below is then the one
  // library in this tree.
  const std::string beside_business = Install(dir_ / "business" / "bin" / "daykit", {});
  fs::create_directories(business_only);
  fs::create_symlink(DAYKIT_LIBRARY_BUSINESS, business_only / "libdaykit-business.so");
  const std::string beside_editions =
      Install(dir_ / "editions" / "bin" / "daykit", dir_ / "editions" / "lib");
  const EnvChanges kNoSearchPath = {{"LD_LIBRARY_PATH", std::nullopt}};
  struct Case {
    const char* line;
    const char* answer;
    int status;
  };
  // January 2024 starts on a Monday and has 23 weekdays. busday-count reaches 23 with the end
  // date, Thursday 1 February, left out, while networkdays counts its end date. For busday-offset,
  // Saturday the 6th rolls forward to Monday the 8th, and three business days later is Thursday
  // the 11th. is-busday answers through its status for one date, 1 for a Saturday, but gives 0 for
  // two dates even when one of them is no.
  const Case kBusiness[] = {
      {"busday-count 2024-01-01 2024-02-01", "23\n", 0},
      {"busday-offset --roll following 2024-01-06 3", "2024-01-11\n", 0},
      {"is-busday 2024-01-05", "yes\n", 0},
      {"is-busday 2024-01-06", "no\n", 1},
      {"is-busday 2024-01-05 2024-01-06", "yes\nno\n", 0},
      {"networkdays 2024-01-01 2024-01-31", "23\n", 0},
      {"workday 2024-01-05 1", "2024-01-08\n", 0},
      {"seq --busdays 2024-01-05 2024-01-08", "2024-01-05\n2024-01-08\n", 0},
      // --library names an edition, which these commands never load.
      {"--library /nonexistent/libdaykit32.so busday-count 2024-01-01 2024-01-08", "5\n", 0},
  };
  // Commands that call no library, run where there is none.
  const Case kNone[] = {
      {"date 2024-01-05", "2024-01-05\n", 0},
      {"seq 2024-01-05 2024-01-06", "2024-01-05\n2024-01-06\n", 0},
  };
  const std::string alone = Install(dir_ / "alone" / "daykit", {});
  // A null answer means that only the status is checked. The day name is padded to nine
  // characters, hence three spaces after Friday. Sunday the 7th to Saturday the 13th holds five
  // work days.
  const Case kEditions[] = {
      {"dow 2024-01-05", "Friday   \n", 0},
      {"--edition 16 --by-ordinal work-days 2024-01-07 2024-01-13", "5\n", 0},
      {"demo --trim", nullptr, 0},
  };
  const auto words = [](const char* line) { return ShellWords(line); };
  for (const Case& c : kBusiness) {
    SCOPED_TRACE(c.line);
    const Outcome outcome = RunDaykit(words(c.line), kNoSearchPath, beside_business);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(outcome.out, c.answer);
    // Nothing on stderr shows that the absent editions are not even reported as a warning.
    EXPECT_EQ(outcome.err, "");
  }
  for (const Case& c : kNone) {
    SCOPED_TRACE(c.line);
    const Outcome outcome = RunDaykit(words(c.line), kNoSearchPath, alone);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(outcome.out, c.answer);
  }
  for (const Case& c : kEditions) {
    SCOPED_TRACE(c.line);
    const Outcome outcome = RunDaykit(words(c.line), kNoSearchPath, beside_editions);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    if (c.answer != nullptr) {
      EXPECT_EQ(outcome.out, c.answer);
    }
  }
  // The same program that answered the business commands must refuse an edition's command, which
  // shows that those answers did not depend on an edition.
  if (!OnSystemSearchPath("libdaykit32.so.1")) {
    ExpectLoadFailure(RunDaykit(words("dow 2024-01-05"), kNoSearchPath, beside_business),
                      "cannot load libdaykit32.so");
  }
  if (!OnSystemSearchPath("libdaykit-business.so.1")) {
    // The business rows serve again, now expected to fail. The row with --library must name the
    // business library in its message too, not the nonexistent path it was given.
    for (const Case& c : kBusiness) {
      SCOPED_TRACE(c.line);
      ExpectLoadFailure(RunDaykit(words(c.line), kNoSearchPath, beside_editions),
                        "cannot load libdaykit-business.so");
    }
  }
}

TEST_F(Library, VersionNamesProgramAndLibrary) {
  for (const int edition : {32, 16}) {
    const Outcome outcome = RunDaykit({"--version", "--edition", std::to_string(edition)});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string file = edition == 16 ? "libdaykit16.so" : "libdaykit32.so";
    // The path in parentheses is the file with its links resolved, so the expected text is built
    // with canonical as well.
    EXPECT_EQ(outcome.out, std::string("daykit ") + DAYKIT_PROJECT_VERSION + "\n" + file + " " +
                               DAYKIT_PROJECT_VERSION + " (" +
                               fs::canonical(LibraryPath(edition)).string() + ")\n");
  }
  EXPECT_EQ(RunDaykit({"-V"}).out, RunDaykit({"--version"}).out);
  // A file name without a version says so rather than guessing.
  const fs::path copy = dir_ / "libdaykit32.so";
  // copy_file follows links and stores the contents under this plain name, so resolving the path
  // gives no file name with a version in it.
  fs::copy_file(LibraryPath(32), copy);
  const Outcome unversioned = RunDaykit({"--library", copy, "--version"});
  EXPECT_EQ(unversioned.status, 0) << unversioned.err;
  EXPECT_NE(unversioned.out.find("libdaykit32.so of unknown version (" +
                                 fs::canonical(copy).string() + ")"),
            std::string::npos)
      << unversioned.out;
}

// The program's own version needs no library: without one, or with one that
// does not bind, the second line says why and the status stays 0.
TEST_F(Library, VersionWithoutALibrary) {
  const std::string alone = Install(dir_ / "alone" / "daykit", {});
  const std::string program_line = std::string("daykit ") + DAYKIT_PROJECT_VERSION + "\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string mention;
  };
  // The first case has no file to load; the other two load a file of the other edition, which
  // lacks ConvHours, by ordinal and by name. The position of --version among the options varies as
  // well.
  const Case kCases[] = {
      {{"--version", "--library", (dir_ / "none.so").string()}, "cannot load"},
      {{"-V", "--library", LibraryPath(16), "--by-ordinal"}, "ConvHours"},
      {{"--edition", "32", "--library", LibraryPath(16), "--version"}, "ConvHours"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunDaykit(c.arguments, {}, alone);
    SCOPED_TRACE(outcome.out + outcome.err);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // rfind with position 0 tests for a prefix. It is an ASSERT because the second line is cut out
    // by the length of the first.
    ASSERT_EQ(outcome.out.rfind(program_line, 0), 0u);
    const std::string second = outcome.out.substr(program_line.size());
    EXPECT_EQ(second.rfind("no library loaded: ", 0), 0u);
    EXPECT_EQ(second.find('\n'), second.size() - 1) << "one line";
    EXPECT_NE(second.find(c.mention), std::string::npos);
  }
  // Only the run below relies on the default search, so the cases above have already been checked
  // when this skips.
  if (OnSystemSearchPath("libdaykit32.so.1")) {
    GTEST_SKIP() << "libdaykit32.so is installed on the system's search path";
  }
  const Outcome outcome = RunDaykit({"--version"}, {{"LD_LIBRARY_PATH", std::nullopt}}, alone);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out.rfind(program_line + "no library loaded: cannot load libdaykit32.so: ", 0),
            0u)
      << outcome.out;
}

// The popup module is looked for in daykit/ beside the library's own file: a
// library copied away from it, or beside a file that is no module, runs its
// popups to their defaults, and daykit says the module could not be loaded,
// with or without a display named.
TEST_F(Library, PopupsWithoutTheirModule) {
  struct Beside {
    const char* name;
    std::string module;  // what lies at daykit/libdaykit-fltk.so.1: "" nothing, else a copy
  };
  const Beside kBesides[] = {
      {"nothing", ""},
      {"not an ELF file", DAYKIT_SOURCE_DIR "/README.md"},
      {"a library without the entry", LibraryPath(16)},
  };
  // The empty entry still runs without a display, because RunDaykit removes DISPLAY by default;
  // the second sets one.
  const EnvChanges kDisplays[] = {{}, {{"DISPLAY", ":4093"}}};
  // The defaults expected when no popup opens: the calendar returns the date it was given,
  // 2024-01-05 as day number 81457, and the calculator returns 0.
  const std::pair<const char*, const char*> kPopups[] = {
      {"--serial calendar --date 2024-01-05", "81457\n"}, {"calculator", "0\n"}};
  for (const Beside& beside : kBesides) {
    const fs::path folder = dir_ / beside.name;
    // The directory is made in every case, so for "nothing" it exists but stays empty.
    fs::create_directories(folder / "daykit");
    if (!beside.module.empty())
      fs::copy_file(beside.module, folder / "daykit" / "libdaykit-fltk.so.1");
    // A copy and not a link, so that the library's own file lies in this folder and the module is
    // looked for here, not beside the built library.
    const fs::path copy = folder / "libdaykit32.so.1";
    fs::copy_file(LibraryPath(32), copy);
    for (const EnvChanges& env : kDisplays) {
      for (const auto& [popup, answer] : kPopups) {
        SCOPED_TRACE(std::string(beside.name) + ", " + popup);
        std::vector<std::string> arguments = {"--library", copy};
        for (const std::string& word : ShellWords(popup)) arguments.push_back(word);
        const Outcome outcome = RunDaykit(arguments, env);
        // The status is 4 and not 3, since the library itself did load. The default answer is
        // still printed on stdout, with the explanation kept to one line on stderr.
        EXPECT_EQ(outcome.status, 4);
        EXPECT_EQ(outcome.out, answer);
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
        EXPECT_NE(outcome.err.find("popup module could not be loaded"), std::string::npos)
            << outcome.err;
      }
    }
  }
}

}  // namespace
}  // namespace daykit::host_test

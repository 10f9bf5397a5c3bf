// The header's export table is the one list of the library's calls: every
// call the header declares has its row, the built library exports exactly the
// table's names and no other symbol, and the Debian symbols file lists the
// same names.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "daykit_business.h"

namespace {

std::string ReadText(const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The names of the table's rows, in order.
std::vector<std::string> TableNames() {
#define NAME_OF_ROW(stem, result, parameters) "daykit_" #stem,
  return {DAYKIT_BUSINESS_EXPORT_TABLE(NAME_OF_ROW)};
#undef NAME_OF_ROW
}

std::set<std::string> TableNameSet() {
  const std::vector<std::string> names = TableNames();
  return {names.begin(), names.end()};
}

// The names of the header's DAYKIT_BUSINESS_API declarations: each opens a
// line, and its name is the word before the first parenthesis.
std::set<std::string> DeclaredNames() {
  const std::string header = ReadText(DAYKIT_BUSINESS_HEADER);
  const std::string mark = "\nDAYKIT_BUSINESS_API ";
  std::set<std::string> names;
  for (std::size_t at = header.find(mark); at != std::string::npos;
       at = header.find(mark, at + 1)) {
    std::size_t end = header.find('(', at);
    while (end > at && header[end - 1] == ' ') --end;
    std::size_t begin = end;
    while (begin > at && (std::isalnum(static_cast<unsigned char>(header[begin - 1])) ||
                          header[begin - 1] == '_')) {
      --begin;
    }
    names.insert(header.substr(begin, end - begin));
  }
  return names;
}

TEST(BusinessExportedNames, EveryDeclaredCallHasItsRow) {
  const std::vector<std::string> rows = TableNames();
  EXPECT_EQ(rows.size(), std::size_t{DAYKIT_BUSINESS_EXPORT_COUNT});
  EXPECT_EQ(TableNameSet().size(), rows.size()) << "a call has two rows";
  EXPECT_EQ(DeclaredNames(), TableNameSet());
}

TEST(BusinessExportedNames, ExactlyTheTablesCalls) {
  std::set<std::string> functions, others;
  const std::string command = std::string("nm -D --defined-only '") + DAYKIT_BUSINESS_LIBRARY + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char address[64], type[8], name[400];
    if (std::sscanf(line, "%63s %7s %399s", address, type, name) == 3 && std::string(type) == "T") {
      functions.insert(name);
    } else {
      others.insert(line);
    }
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  EXPECT_EQ(functions, TableNameSet());
  EXPECT_TRUE(others.empty()) << *others.begin();
}

// dpkg-gensymbols reads the symbols file as it is, so it stays a plain file
// and is checked here: after its two header lines, one " NAME@Base VERSION"
// line per call.
TEST(BusinessExportedNames, DebianSymbolsListTheTable) {
  std::istringstream lines(ReadText(DAYKIT_BUSINESS_SYMBOLS));
  std::string line;
  std::set<std::string> listed;
  std::size_t number = 0;
  while (std::getline(lines, line)) {
    if (++number <= 2) continue;  // the library's line and Build-Depends-Package
    const std::size_t at = line.find("@Base ");
    ASSERT_TRUE(line.size() > 1 && line[0] == ' ' && at != std::string::npos)
        << "line " << number << ": " << line;
    EXPECT_TRUE(listed.insert(line.substr(1, at - 1)).second) << "line " << number << ": " << line;
  }
  EXPECT_EQ(listed, TableNameSet());
}

}  // namespace

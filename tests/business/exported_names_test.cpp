// The built library exports exactly the calls its header declares, and no
// other symbol.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names of the header's DAYKIT_BUSINESS_API declarations: each opens a
// line, and its name is the word before the first parenthesis.
std::set<std::string> DeclaredNames() {
  std::ifstream file(DAYKIT_BUSINESS_HEADER);
  std::stringstream text;
  text << file.rdbuf();
  const std::string header = text.str();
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

TEST(BusinessExportedNames, ExactlyTheHeadersCalls) {
  const std::set<std::string> declared = DeclaredNames();
  EXPECT_EQ(declared.size(), 21u);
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
  EXPECT_EQ(functions, declared);
  EXPECT_TRUE(others.empty()) << *others.begin();
}

}  // namespace

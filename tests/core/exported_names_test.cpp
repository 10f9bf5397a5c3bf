// The built shared libraries export exactly their edition's names of the
// header's table, and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "daykit.h"

namespace {

std::set<std::string> TableNames(int edition) {
  std::set<std::string> names;
  for (int ordinal = 1; ordinal <= DAYKIT_EXPORT_COUNT; ++ordinal) {
    names.insert(daykit_export_name(ordinal, edition));
  }
  return names;
}

// Every line of "nm -D --defined-only": the names, and any line that is not a
// plain text (code) symbol.
struct Exports {
  std::set<std::string> functions;
  std::set<std::string> others;
};

Exports DefinedDynamicSymbols(const std::string& path) {
  Exports out;
  const std::string command = "nm -D --defined-only '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char address[64], type[8], name[400];
    if (std::sscanf(line, "%63s %7s %399s", address, type, name) != 3) {
      out.others.insert(line);
      continue;
    }
    (std::string(type) == "T" ? out.functions : out.others).insert(name);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

TEST(ExportedNames, EachEditionExportsItsTableNamesOnly) {
  struct Edition {
    const char* path;
    int edition;
  } editions[] = {{DAYKIT32_LIBRARY, DAYKIT_EDITION32}, {DAYKIT16_LIBRARY, DAYKIT_EDITION16}};
  for (const Edition& e : editions) {
    const Exports exports = DefinedDynamicSymbols(e.path);
    const std::set<std::string> expected = TableNames(e.edition);
    EXPECT_EQ(expected.size(), 14u);
    EXPECT_EQ(exports.functions, expected) << e.path;
    EXPECT_TRUE(exports.others.empty()) << e.path << ": " << *exports.others.begin();
  }
}

TEST(ExportedNames, TableSpelling) {
  // The two editions differ only in letter case, and the 16-bit names are all
  // capitals.
  for (int ordinal = 1; ordinal <= DAYKIT_EXPORT_COUNT; ++ordinal) {
    std::string a = daykit_export_name(ordinal, DAYKIT_EDITION32);
    const std::string b = daykit_export_name(ordinal, DAYKIT_EDITION16);
    for (char& c : a) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    EXPECT_EQ(a, b) << ordinal;
  }
  EXPECT_STREQ(daykit_export_name(5, DAYKIT_EDITION32), "CADATE");
  EXPECT_STREQ(daykit_export_name(14, DAYKIT_EDITION16), "ROUNDOFF");
  EXPECT_EQ(daykit_export_name(0, DAYKIT_EDITION32), nullptr);
  EXPECT_EQ(daykit_export_name(15, DAYKIT_EDITION32), nullptr);
  EXPECT_EQ(daykit_export_name(1, 64), nullptr);
}

}  // namespace

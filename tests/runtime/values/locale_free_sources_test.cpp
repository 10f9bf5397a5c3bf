// No source of the shipped library converts numbers through the host's locale:
// the printf and scanf families, strtod and its kin, iostreams and std::locale
// all follow LC_NUMERIC, so a host that calls setlocale would change what the
// library reads and writes. Conversions go through std::to_chars and
// std::from_chars. The scripted backend is a test double and is not scanned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kShippedFolders[] = {"runtime", "dates", "calendar", "calculator", "core"};

enum class Form {
  kCall,     // name(
  kInclude,  // #include <name>
  kName,     // the name alone
};

struct Rule {
  const char* what;
  Form form;
  std::vector<std::string> names;
  // Folders where the rule applies; empty: everywhere.
  std::vector<std::string> only_in = {};
};

// In the folders that turn numbers into the texts a user sees, std::to_string
// is out too: for a double it formats with "%f". Elsewhere it writes the
// numbers of diagnostics, which are whole.
const std::vector<Rule>& Rules() {
  static const std::vector<Rule> kRules = {
      {"printf family",
       Form::kCall,
       {"printf", "fprintf", "sprintf", "snprintf", "vprintf", "vfprintf", "vsprintf", "vsnprintf",
        "wprintf", "swprintf"}},
      {"scanf family", Form::kCall, {"scanf", "fscanf", "sscanf", "vscanf", "vsscanf", "swscanf"}},
      {"strtod family",
       Form::kCall,
       {"strtod", "strtof", "strtold", "wcstod", "wcstof", "wcstold", "atof"}},
      {"string to real", Form::kCall, {"stod", "stof", "stold"}},
      {"iostreams",
       Form::kInclude,
       {"iostream", "istream", "ostream", "sstream", "fstream", "iomanip", "locale"}},
      {"std::locale",
       Form::kName,
       {"std::locale", "std::use_facet", "std::num_put", "std::num_get"}},
      {"setlocale", Form::kCall, {"setlocale", "uselocale", "newlocale"}},
      // Under tr_TR, toupper('i') is no 'I': mnemonics and face names are ASCII.
      {"character classes", Form::kInclude, {"cctype", "ctype.h", "cwctype", "wctype.h"}},
      {"std::to_string",
       Form::kCall,
       {"to_string"},
       {"calculator", "calendar", "dates", "core", "runtime/values"}},
  };
  return kRules;
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Offsets where a rule's name stands in the text in the rule's form.
std::vector<std::size_t> Matches(const std::string& text, const Rule& rule) {
  std::vector<std::size_t> out;
  for (const std::string& name : rule.names) {
    const std::string needle = rule.form == Form::kInclude ? "<" + name + ">" : name;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1)) {
      const std::size_t after = at + needle.size();
      if (rule.form == Form::kInclude) {
        const std::size_t line = text.rfind('\n', at) + 1;  // npos + 1 is 0
        const std::size_t hash = text.find_first_not_of(" \t", line);
        if (text.compare(hash, 1, "#") == 0 && text.find("include", hash) < at) out.push_back(at);
        continue;
      }
      if (at > 0 && IsNameChar(text[at - 1])) continue;
      if (after < text.size() && IsNameChar(text[after])) continue;
      if (rule.form == Form::kCall) {
        const std::size_t paren = text.find_first_not_of(" \t", after);
        if (paren == std::string::npos || text[paren] != '(') continue;
      }
      out.push_back(at);
    }
  }
  return out;
}

// The text with its comments blanked out, lines kept; string literals stay,
// since a format lives there.
std::string WithoutComments(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '"') {
      for (++i; i < out.size() && out[i] != '"'; ++i) i += out[i] == '\\';
    } else if (out[i] == '/' && out[i + 1] == '/') {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out[i] == '/' && out[i + 1] == '*') {
      for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
      if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
    }
  }
  return out;
}

bool Applies(const Rule& rule, const std::string& relative) {
  if (rule.only_in.empty()) return true;
  for (const std::string& folder : rule.only_in) {
    if (relative.starts_with(folder + "/")) return true;
  }
  return false;
}

std::vector<std::string> Findings(const fs::path& root) {
  std::vector<std::string> out;
  for (const char* folder : kShippedFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& path = entry.path();
      const std::string ext = path.extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c")) continue;
      const std::string relative = fs::relative(path, root).generic_string();
      if (relative.starts_with("runtime/backends/scripted/")) continue;
      std::ifstream in(path, std::ios::binary);
      const std::string text = WithoutComments(
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      for (const Rule& rule : Rules()) {
        if (!Applies(rule, relative)) continue;
        for (std::size_t at : Matches(text, rule)) {
          const auto line =
              1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
          out.push_back(relative + ":" + std::to_string(line) + ": " + rule.what);
        }
      }
    }
  }
  return out;
}

TEST(LocaleFreeSources, NoConversionFollowsTheHostLocale) {
  const std::vector<std::string> findings = Findings(DAYKIT_SOURCE_DIR);
  std::string list;
  for (const std::string& f : findings) list += "\n  " + f;
  EXPECT_TRUE(findings.empty()) << "locale-dependent conversions:" << list;
}

// The scan finds what it looks for, and not in comments.
TEST(LocaleFreeSources, ScanSeesCallsNotComments) {
  const fs::path root =
      fs::temp_directory_path() / ("daykit-scan-" + std::to_string(std::random_device{}()));
  fs::remove_all(root);
  for (const char* folder : kShippedFolders) fs::create_directories(root / folder);
  fs::create_directories(root / "runtime/values");
  std::ofstream(root / "calculator/a.cpp")
      << "// strtod(text) in a comment\n"
         "/* sscanf(x) */ const char* s = \"// not a comment\";\n"
         "double v = std::strtod(s, nullptr);\n"
         "int n = std::snprintf(b, 8, \"%.2f\", v);\n"
         "std::string t = std::to_string(v);\n"
         "double w = mystrtod(s) + my::atof_table[0];\n";
  std::ofstream(root / "runtime/b.cpp")
      << "std::string t = std::to_string(3);\n#include <sstream>\n#include <clocale>\n";
  std::vector<std::string> findings = Findings(root);
  fs::remove_all(root);
  std::sort(findings.begin(), findings.end());
  EXPECT_EQ(findings, (std::vector<std::string>{
                          "calculator/a.cpp:3: strtod family",
                          "calculator/a.cpp:4: printf family",
                          "calculator/a.cpp:5: std::to_string",
                          "runtime/b.cpp:2: iostreams",
                      }));
}

}  // namespace

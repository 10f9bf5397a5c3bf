// Puts the process into a host's locale, as a GUI host does with
// setlocale(LC_ALL, ...): de_DE writes and reads "," as the decimal point,
// tr_TR has its dotless i. Where the system has no compiled form of the locale,
// it is compiled once with localedef into a folder under the temporary
// directory and reached through LOCPATH; a test skips only where neither works.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace daykit::testkit {

// The host locales with a number form other than "C"'s.
inline const std::vector<std::string>& HostLocales() {
  static const std::vector<std::string> kLocales = {"de_DE.UTF-8", "tr_TR.UTF-8"};
  return kLocales;
}

// The names that ask for one host locale on each C library.
inline std::vector<std::string> LocaleSpellings(const std::string& name) {
  const std::string language = name.substr(0, name.find('.'));
  std::vector<std::string> out = {name, language + ".utf8"};
  std::string dashed = language;
  for (char& c : dashed) c = c == '_' ? '-' : c;
  out.push_back(dashed);  // the Windows runtime's spelling
  // The older Windows C runtime knows them by English names only.
  if (language == "de_DE") out.push_back("German_Germany.1252");
  if (language == "tr_TR") out.push_back("Turkish_Turkey.1254");
  return out;
}

inline bool TrySetLocale(const std::string& name) {
  for (const std::string& spelling : LocaleSpellings(name)) {
    if (std::setlocale(LC_ALL, spelling.c_str()) != nullptr) return true;
  }
  return false;
}

#ifndef _WIN32
// Compiles "de_DE.UTF-8" from its source into a shared folder; a second
// process finds it there. Each process builds into a folder of its own and
// renames it into place, so a half-written locale is never used.
inline bool CompileLocale(const std::string& name, const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  if (std::filesystem::exists(folder / name)) return true;
  const std::string language = name.substr(0, name.find('.'));
  const std::filesystem::path own = folder / (name + ".part" + std::to_string(::getpid()));
  const std::string command =
      "localedef -i " + language + " -f UTF-8 '" + own.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::filesystem::remove_all(own, ignored);
    return false;
  }
  std::filesystem::rename(own, folder / name, ignored);
  std::filesystem::remove_all(own, ignored);  // another process was first
  return std::filesystem::exists(folder / name);
}
#endif

// When the system lacks one of the host locales, compiles them all into the
// shared folder and points LOCPATH at it, before any lookup there: the C
// library remembers a locale it did not find in a folder for the rest of the
// process, and with LOCPATH set it looks nowhere else.
inline void PrepareHostLocales() {
#ifndef _WIN32
  bool missing = false;
  for (const std::string& name : HostLocales()) missing = missing || !TrySetLocale(name);
  std::setlocale(LC_ALL, "C");
  if (!missing) return;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("daykit-test-locales-" + std::to_string(::getuid()));
  for (const std::string& name : HostLocales()) {
    if (!CompileLocale(name, folder)) return;
  }
  ::setenv("LOCPATH", folder.c_str(), 1);
#endif
}

// Switches LC_ALL to the locale ("de_DE.UTF-8"); false when it cannot be had.
inline bool SetHostLocale(const std::string& name) {
  static const bool prepared = [] {
    PrepareHostLocales();
    return true;
  }();
  return prepared && TrySetLocale(name);
}

// Back to "C" at the end of a scope.
struct ClassicLocaleAtExit {
  ~ClassicLocaleAtExit() { std::setlocale(LC_ALL, "C"); }
};

}  // namespace daykit::testkit

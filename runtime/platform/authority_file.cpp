#include "runtime/platform/authority_file.h"

#include <cstdlib>

namespace daykit::runtime {

std::string AuthorityFilePath() {
  // As the X libraries choose it: a set XAUTHORITY wins, even when empty.
  if (const char* named = std::getenv("XAUTHORITY")) return named;
  const char* home = std::getenv("HOME");
  if (home == nullptr) return {};
  std::string path = home;
  if (path.empty() || path.back() != '/') path += '/';
  return path + ".Xauthority";
}

RegularFile ReadAuthorityFile() {
  const std::string path = AuthorityFilePath();
  if (path.empty()) return {};
  RegularFile file = ReadRegularFile(path, kAuthorityFileBytes);
  if (!file.problem.empty()) file.problem = "the X authority file " + file.problem;
  return file;
}

}  // namespace daykit::runtime

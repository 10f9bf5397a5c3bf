// Loading an edition of the DayKit library at run time and binding its
// fourteen entry points, by name or by ordinal.
#pragma once

#include <string>

#include "daykit.h"

namespace daykit::host {

// The fourteen entry points, as the header binds them.
using Entries = DaykitEntryPoints;

struct LibraryRequest {
  int edition = DAYKIT_EDITION32;  // DAYKIT_EDITION32 or DAYKIT_EDITION16
  std::string path;                // --library; empty to look the edition up
  bool by_ordinal = false;
};

struct Library {
  void* handle = nullptr;
  std::string path;  // the file that was loaded, symbolic links resolved
  int edition = DAYKIT_EDITION32;
  bool by_ordinal = false;
  Entries entries{};
};

// The file name of an edition: libdaykit32.so or libdaykit16.so.
std::string EditionFileName(int edition);

// Looks beside this executable, then in ../lib from it, then on the system's
// search path; every entry point must bind. Throws LibraryError with one line.
// The library stays loaded until the process exits: a popup's toolkit state
// (display connection, fonts) lives as long as the library, and unloading it
// just before exit gains nothing.
Library OpenLibrary(const LibraryRequest& request);

// Loads `file` from beside this executable, then from ../lib, then from the
// system: as `file`.1 and `file` on the library search path, or on Windows
// from the system folders alone (never the current folder). `opened` names
// what was tried last. Throws LibraryError with one line, ending in `hint`
// when nothing was found.
void* OpenBesideProgram(const std::string& file, std::string& opened, const std::string& hint);

// "; install the package PACKAGE" where this program is /usr/bin/daykit, as
// the Debian package daykit installs it: that package recommends the
// libraries beyond libdaykit32 without bringing them, so a missing one is
// most likely a package not installed. Empty elsewhere (a build tree, another
// prefix, Windows).
std::string MissingPackageHint(const std::string& package);

// The version in the loaded file's name (libdaykit32.so.1.0.0 gives 1.0.0), or
// an empty text when the file name carries none.
std::string LibraryVersion(const Library& library);

}  // namespace daykit::host

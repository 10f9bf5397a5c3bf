// Whether a shared object's file holds every byte its headers point at.
//
// The dynamic loader maps a shared object's segments straight from its file;
// a page of a mapping that lies past the end of a file cut short (a partial
// copy, a full disk) raises SIGBUS when touched, which ends the process
// inside dlopen(). Checked before dlopen(), such a file is refused instead.
// Both the library's module loader and the daykit program use this check.
#pragma once

#include <string>

namespace daykit::runtime {

// Empty when the ELF header, the program headers, every segment's bytes in the
// file and the section headers all lie within the file at path; otherwise why
// not, as a phrase naming the file: "<path> is cut short (N bytes, its headers
// need M)". A file that cannot be opened, or of another ELF class, is left
// to dlopen() to refuse, which it does without touching any segment.
std::string ElfFileShortfall(const std::string& path);

}  // namespace daykit::runtime

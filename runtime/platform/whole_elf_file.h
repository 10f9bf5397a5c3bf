// Whether a shared object's file holds every byte its headers point at, in
// the places the dynamic loader reads them from.
//
// The dynamic loader maps a shared object's segments straight from its file;
// a page of a mapping that lies past the end of a file cut short (a partial
// copy, a full disk) raises SIGBUS when touched, which ends the process
// inside dlopen(). Once mapped, it reads the program headers and the dynamic
// section through the mapping: one that a damaged header places outside
// every loaded segment is read from wherever that address falls, which
// crashes the process inside dlopen() as well. Checked before dlopen(), such
// a file is refused instead. The check is against corruption: a file made to
// do harm can still do it. Both the library's module loader and the daykit
// program use it.
#pragma once

#include <string>

namespace daykit::runtime {

// Empty when the ELF header, the program headers, every segment's bytes in the
// file and the section headers all lie within the file at path, and the
// program headers, the dynamic section and the tables it names lie within
// loaded segments; otherwise why not, as a phrase naming the file: "<path>
// is cut short (N bytes, its headers need M)", "<path> is damaged (its
// dynamic section lies outside its loaded segments)", "<path> is not a
// regular file" (a FIFO, a folder: opened without waiting, never loaded). A
// file that cannot be opened, or of another ELF class, is left to dlopen()
// to refuse, which it does without touching any segment.
std::string ElfFileShortfall(const std::string& path);

}  // namespace daykit::runtime

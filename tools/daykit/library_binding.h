// Binding the fourteen entry points of a loaded library, whatever the
// platform's loader: find(ordinal, name) gives the symbol (dlsym's object
// pointer, GetProcAddress's function pointer) or null.
#pragma once

#include <cstring>
#include <string>

#include "tools/daykit/failure.h"
#include "tools/daykit/library.h"

namespace daykit::host {

// Throws LibraryError naming the first entry point that does not bind.
template <typename Symbol, typename Find>
Entries BindEntries(const LibraryRequest& request, const std::string& opened, Find find) {
  struct Row {
    int ordinal;
    const char* name32;
    const char* name16;
  };
#define DAYKIT_EXPORT_ROW_(ordinal, name32, name16) {ordinal, #name32, #name16},
  static constexpr Row kRows[] = {DAYKIT_EXPORT_TABLE(DAYKIT_EXPORT_ROW_)};
#undef DAYKIT_EXPORT_ROW_

  const bool sixteen = request.edition == DAYKIT_EDITION16;
  Symbol symbols[DAYKIT_EXPORT_COUNT + 1] = {};
  for (const Row& row : kRows) {
    const char* name = sixteen ? row.name16 : row.name32;
    symbols[row.ordinal] = find(row.ordinal, name);
    if (symbols[row.ordinal] == nullptr) {
      throw LibraryError(opened + " lacks the entry point " + name + " (ordinal " +
                         std::to_string(row.ordinal) + "): is it the " + (sixteen ? "16" : "32") +
                         "-bit edition?");
    }
  }

  // The symbol's bits, as the entry point's own type from the header.
  Entries e{};
  auto assign = [&symbols](auto& slot, int ordinal) {
    static_assert(sizeof slot == sizeof(Symbol));
    std::memcpy(&slot, &symbols[ordinal], sizeof slot);
  };
  assign(e.conv_hours, 1);
  assign(e.dow, 2);
  assign(e.rdate, 3);
  assign(e.moy, 4);
  assign(e.cadate, 5);
  assign(e.since_boy, 6);
  assign(e.days_eoy, 7);
  assign(e.quarter_year, 8);
  assign(e.days_between, 9);
  assign(e.work_days, 10);
  assign(e.bdate, 11);
  assign(e.ccalendar, 12);
  assign(e.calculator, 13);
  assign(e.round_off, 14);
  return e;
}

}  // namespace daykit::host

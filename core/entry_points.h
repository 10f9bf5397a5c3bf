// The functions behind the exported entry points, one per row of the header's
// DAYKIT_EXPORT_TABLE, declared from that table: each is named by its row's
// 32-bit name and has its row's result and parameters. entry_point_bodies.h
// defines them by qualified name, so a definition that disagrees with its row
// does not compile; the exported C functions that call them are written from
// the same table at build time (forwarders.inc.in).
#pragma once

#include "daykit.h"

namespace daykit::entry_points {

#define DAYKIT_DECLARE_ENTRY_POINT_(ordinal, name32, name16, stem, member, result, parameters) \
  inline result name32 parameters noexcept;
DAYKIT_EXPORT_TABLE(DAYKIT_DECLARE_ENTRY_POINT_)
#undef DAYKIT_DECLARE_ENTRY_POINT_

}  // namespace daykit::entry_points

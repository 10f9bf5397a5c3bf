/*
 * Appends fixed-width lines to a list and empties it again.
 */
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {

void AppendLine(LineList& list, const FixedText<25>& line) { list.lines.push_back(line); }

void ClearLines(LineList& list) { list.lines.clear(); }

}  // namespace daykit::runtime

// Resources built into the library: the window descriptions (ASSORT_RSC) and
// the icons (CALEND_ICO, CALC_ICO) as text.
#pragma once

#include <string_view>

namespace daykit::runtime {

// The resource's text, or an empty view for an unknown name.
std::string_view EmbeddedResource(std::string_view name);

}  // namespace daykit::runtime

// The window description and its C mirror (popup_module.h), both ways: the
// library mirrors the core's description for the module, and the module
// makes its own description from the mirror.
#pragma once

#include <vector>

#include "runtime/backends/popup_module/popup_module.h"
#include "runtime/window_services/window_description.h"

namespace daykit::runtime {

// A mirror over `description`'s strings; `controls` holds its control records
// and must outlive the mirror's use, as `description` must.
DescriptionMirror MirrorOf(const WindowDescription& description,
                           std::vector<ControlMirror>& controls);

// The description a mirror stands for.
WindowDescription DescriptionOf(const DescriptionMirror& mirror);

}  // namespace daykit::runtime

// The scripted backend's platform table and its watcher of the core, as the
// test build's platform factory (scripted_platform_factory.cpp) hands them out.
#pragma once

#include "runtime/window_services/core_observer.h"
#include "runtime/window_services/window_platform.h"

namespace daykit::scripted {

const runtime::WindowPlatform& ScriptedPlatform();
const runtime::CoreObserver& ScriptedObserver();

}  // namespace daykit::scripted

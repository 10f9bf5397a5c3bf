// Whether anybody can see this process's windows. A service, a task run with
// nobody logged on or a non-interactive session runs in a window station
// that is not visible: windows are made there as anywhere, but no one can
// ever close them, so a popup there would never return. The popups and
// daykit.exe's display check both ask this first.
#pragma once

namespace daykit::runtime {

// False only where the system says the process's window station is not
// visible (WSF_VISIBLE unset); true when it cannot tell.
bool WindowStationVisible();

}  // namespace daykit::runtime

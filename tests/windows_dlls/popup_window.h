// Finding a popup's dialog from another thread of the test, and driving it
// with the system's own input: mouse clicks at points given in the dialog's
// units, key presses by virtual-key code.
#pragma once

#include <windows.h>

#include <atomic>

namespace daykit::test {

// The visible dialog of this process with the title, once it shows; null when
// `give_up` turns true first or after about 20 seconds.
HWND WaitForPopup(const wchar_t* title, const std::atomic<bool>& give_up);

// Brings the dialog to the front with the keyboard focus; false if it did not
// come within about 5 seconds.
bool BringToFront(HWND dialog);

// Clicks the left button at (x, y) in the dialog's units from its client
// area's top-left corner.
void ClickAt(HWND dialog, int x, int y);

// Presses and releases a key, with Shift held around it when asked.
void PressKey(WORD virtual_key, bool shift = false);
void PressAlt(WORD letter);

// Waits, bounded (about 5 seconds), until the dialog's thread has taken
// every input so far.
void Settle(HWND dialog);

}  // namespace daykit::test

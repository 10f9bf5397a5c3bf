/*
 * Finds a dialog of the running process by polling the top-level windows, then drives it with
 * input injected through SendInput. Keys go to whatever window is in the foreground, so a caller
 * waits for the popup and brings it to the front first. SendInput returns before the dialog has
 * handled anything: ClickAt settles by itself, while PressKey and PressAlt leave that to the
 * caller.
 */
#include "tests/windows_dlls/popup_window.h"

#include <cwchar>

namespace daykit::test {
namespace {

constexpr int kPollMs = 20;

struct Search {
  const wchar_t* title;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match. #32770 is the system's class for
// dialogs, so another kind of window with the same title is passed over.
BOOL CALLBACK Visit(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  wchar_t title[64] = {}, window_class[16] = {};
  if (process != GetCurrentProcessId() || !IsWindowVisible(hwnd)) return TRUE;
  GetWindowTextW(hwnd, title, 64);
  GetClassNameW(hwnd, window_class, 16);
  if (std::wcscmp(title, search->title) == 0 && std::wcscmp(window_class, L"#32770") == 0) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

void Send(INPUT* inputs, UINT count) {
  SendInput(count, inputs, sizeof(INPUT));
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

HWND WaitForPopup(const wchar_t* title, const std::atomic<bool>& give_up) {
  for (int waited = 0; waited < 20000 && !give_up; waited += kPollMs) {
    Search search{title, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    Sleep(kPollMs);
  }
  return nullptr;
}

bool BringToFront(HWND dialog) {
  for (int waited = 0; waited < 5000; waited += kPollMs) {
    SetForegroundWindow(dialog);
    if (GetForegroundWindow() == dialog) {
      Settle(dialog);
      return true;
    }
    Sleep(kPollMs);
  }
  return false;
}

void ClickAt(HWND dialog, int x, int y) {
  // MapDialogRect converts only rectangles, so the point travels as an empty one.
  RECT r{x, y, x, y};
  MapDialogRect(dialog, &r);
  POINT p{r.left, r.top};
  ClientToScreen(dialog, &p);
  const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the primary screen: at 1024 pixels wide, x =
    // 512 gives 512 * 65535 / 1023, rounded to 32800.
    input.mi.dx = MulDiv(p.x, 65535, w);
    input.mi.dy = MulDiv(p.y, 65535, h);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  // The move goes alone and settles, so the press finds the pointer already in place.
  Send(inputs, 1);
  Settle(dialog);
  Send(inputs + 1, 2);
  Settle(dialog);
}

void PressKey(WORD key, bool shift) {
  INPUT inputs[4];
  UINT n = 0;
  if (shift) inputs[n++] = KeyInput(VK_SHIFT, false);
  inputs[n++] = KeyInput(key, false);
  inputs[n++] = KeyInput(key, true);
  if (shift) inputs[n++] = KeyInput(VK_SHIFT, true);
  // One call keeps other input from slipping in between Shift and the key.
  Send(inputs, n);
}

void PressAlt(WORD letter) {
  INPUT inputs[4] = {KeyInput(VK_MENU, false), KeyInput(letter, false), KeyInput(letter, true),
                     KeyInput(VK_MENU, true)};
  Send(inputs, 4);
}

void Settle(HWND dialog) {
  // A message sent to the dialog is handled only between the messages its
  // thread takes from its queue; a few round trips let the input through.
  for (int i = 0; i < 5; ++i) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
    Sleep(kPollMs);
  }
}

}  // namespace daykit::test

// The modal event loop of the Windows backend: one queued event per turn,
// from our own message loop over the popup's dialog.
//
// Key messages meant for the dialog are looked at first: an alerted key
// becomes event 16 (and nothing else happens with it); Enter, without Ctrl
// or Alt, presses the window's default button or, in a window without one,
// the focused push button. Every other message gets the dialog manager's
// handling: Space presses the focused button, Tab and the arrows move the
// focus, a letter (with or without Alt) presses the button it is the mnemonic
// of, Esc and the close box close the window (event 513), and the session's
// end closes it down (event 514).
#include <algorithm>

#include "runtime/backends/win32/win32_backend.h"

namespace daykit::runtime {
namespace {

bool Alerted(const Window& window, int code) {
  return std::any_of(window.alerts.begin(), window.alerts.end(), [code](const auto& range) {
    return code >= range.first && code <= range.second;
  });
}

int FocusedNumber(Window& window) {
  BuiltControl* c = ControlByHandle(window, GetFocus());
  return c != nullptr ? c->description.number : 0;
}

int FocusedButton(Window& window) {
  BuiltControl* c = ControlByHandle(window, GetFocus());
  return c != nullptr && c->description.kind == ControlKind::Button && !c->description.close_action
             ? c->description.number
             : 0;
}

bool ForDialog(const Window& window, HWND hwnd) {
  return hwnd == window.dialog || IsChild(window.dialog, hwnd);
}

// True when the message was taken over here.
bool TakeKey(Window& window, const MSG& msg) {
  if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || !ForDialog(window, msg.hwnd))
    return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int code = KeyCodeOf(msg.wParam, shift);
  if (code != 0 && Alerted(window, code)) {
    QueueEvent(window, {kAlertedKey, FocusedNumber(window), 0, code});
    return true;
  }
  if (msg.wParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
    int button = window.default_button != 0 ? window.default_button : FocusedButton(window);
    if (button != 0) {
      QueueEvent(window, {kAccepted, button, button, 0});
      return true;
    }
  }
  return false;
}

void Command(Window& window, WPARAM wparam) {
  const int id = LOWORD(wparam);
  if (id == IDCANCEL) {  // Esc
    QueueEvent(window, {kCloseWindow, 0, 0, 0});
    return;
  }
  BuiltControl* c = ControlByItemId(window, id);
  if (c == nullptr || c->description.kind != ControlKind::Button || HIWORD(wparam) != BN_CLICKED)
    return;
  const int number = c->description.number;
  if (c->description.close_action)
    QueueEvent(window, {kCloseWindow, number, 0, 0});
  else
    QueueEvent(window, {kAccepted, number, number, 0});
}

}  // namespace

int KeyCodeOf(WPARAM virtual_key, bool shift) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return 0;
    default:
      break;
  }
  if (virtual_key == 0 || virtual_key > 0xFE) return 0;
  const int code = static_cast<int>(virtual_key);
  return shift ? code + kKeyShift : code;
}

void QueueEvent(Window& window, const QueuedEvent& event) {
  if (!window.closed) window.queue.push_back(event);
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    return TRUE;
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (window == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      Command(*window, wparam);
      return TRUE;
    case WM_CLOSE:  // the close box and Alt+F4; the dialog stays until the popup closes it
      QueueEvent(*window, {kCloseWindow, 0, 0, 0});
      return TRUE;
    case WM_QUERYENDSESSION:
      QueueEvent(*window, {kCloseDown, 0, 0, 0});
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HBRUSH brush =
          ControlColours(*window, reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam));
      return reinterpret_cast<INT_PTR>(brush);
    }
    default:
      return FALSE;
  }
}

int NextEvent(WindowHandle window) {
  if (window == nullptr) return kCloseDown;
  window->current = {kCloseDown, 0, 0, 0};
  if (window->closed || window->loops_ended || !window->opened || window->quit_seen)
    return kCloseDown;
  ShowBoundVariables(*window);
  while (window->queue.empty()) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {  // the host's quit: close down, and hand it back on free
      window->quit_seen = true;
      window->quit_code = static_cast<int>(msg.wParam);
      return kCloseDown;
    }
    if (got < 0) return kCloseDown;
    if (TakeKey(*window, msg)) continue;
    if (!IsDialogMessageW(window->dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  window->current = window->queue.front();
  window->queue.pop_front();
  return window->current.code;
}

int AcceptedControl(WindowHandle window) {
  return window != nullptr ? window->current.accepted : 0;
}
int EventField(WindowHandle window) {
  return window != nullptr ? window->current.field : 0;
}
int KeyCode(WindowHandle window) {
  return window != nullptr ? window->current.key : 0;
}

bool EndTurn(WindowHandle window, Decision decision) {
  if (window == nullptr) return true;
  if (!window->closed) ShowBoundVariables(*window);
  return decision == Decision::Leave || window->closed || window->loops_ended || window->quit_seen;
}

void Alert(WindowHandle window, int first, int last) {
  if (window == nullptr) return;
  if (first == 0 && last == 0) {
    window->alerts.clear();
    return;
  }
  if (last == 0) last = first;
  window->alerts.emplace_back(std::min(first, last), std::max(first, last));
}

void Select(WindowHandle window, int control) {
  if (window == nullptr || window->closed || window->dialog == nullptr) return;
  BuiltControl* c = ControlByNumber(*window, control);
  // Through the dialog manager, so that the default push button follows.
  if (c != nullptr && c->hwnd != nullptr)
    SendMessageW(window->dialog, WM_NEXTDLGCTL, WPARAM(c->hwnd), TRUE);
}

void Post(WindowHandle window, int event, int control) {
  if (window == nullptr) return;
  QueueEvent(*window, {event, control, event == kAccepted ? control : 0, 0});
}

}  // namespace daykit::runtime

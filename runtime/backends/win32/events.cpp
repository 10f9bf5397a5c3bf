// The Windows backend's events, from our own message loop over the popup's
// dialog.
//
// Every key press meant for the dialog goes to the window core's queue
// before the dialog manager sees it (Alt+F4 excepted, which stays the
// system's close), so that the core resolves it in its turn; the core hands
// Tab and the arrows back to move the focus (Navigate). Clicks, the close box
// and Alt+F4 (event 513) and the session's end (event 514) come through the
// dialog procedure.
#include "runtime/backends/win32/win32_backend.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

bool ForDialog(const PlatformWindow& window, HWND hwnd) {
  return hwnd == window.dialog || IsChild(window.dialog, hwnd);
}

// True when the message was queued for the core.
bool TakeKey(PlatformWindow& window, const MSG& msg) {
  if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || !ForDialog(window, msg.hwnd))
    return false;
  const bool alt = (msg.lParam & (1 << 29)) != 0;
  if (alt && msg.wParam == VK_F4) return false;
  if (IsModifierKey(msg.wParam)) return false;
  // A key without a name is taken from the dialog manager all the same: the
  // core would drop it, and so the window's own rules stay the only ones.
  QueueKey(window.core, KeyOfVirtualKey(msg.wParam),
           (GetKeyState(VK_SHIFT) < 0 ? kModifierShift : 0) | (alt ? kModifierAlt : 0) |
               (GetKeyState(VK_CONTROL) < 0 ? kModifierCtrl : 0));
  return true;
}

void Command(PlatformWindow& window, WPARAM wparam, LPARAM lparam) {
  BuiltControl* c = ControlByItemId(window, LOWORD(wparam));
  if (c == nullptr || c->description->kind != ControlKind::Button || HIWORD(wparam) != BN_CLICKED)
    return;
  // A click focuses its button behind the dialog manager's back, which then
  // leaves the thick default border on the button focused before; handing
  // the focus over through it moves the border too.
  const auto clicked = reinterpret_cast<HWND>(lparam);
  if (clicked != nullptr && GetFocus() == clicked)
    SendMessageW(window.dialog, WM_NEXTDLGCTL, WPARAM(clicked), TRUE);
  QueuePress(window.core, c->description->number);
}

}  // namespace

bool IsModifierKey(WPARAM virtual_key) {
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
      return true;
    default:
      return virtual_key == 0 || virtual_key > 0xFE;
  }
}

Key KeyOfVirtualKey(WPARAM virtual_key) {
  if (virtual_key >= '0' && virtual_key <= '9')
    return DigitKey(static_cast<int>(virtual_key - '0'));
  if (virtual_key >= 'A' && virtual_key <= 'Z') return LetterKey(static_cast<char>(virtual_key));
  if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9)
    return NumpadKey(static_cast<int>(virtual_key - VK_NUMPAD0));
  if (virtual_key >= VK_F1 && virtual_key <= VK_F24)
    return FunctionKey(static_cast<int>(virtual_key - VK_F1) + 1);
  switch (virtual_key) {
    case VK_BACK:
      return Key::BackSpace;
    case VK_TAB:
      return Key::Tab;
    case VK_RETURN:
      return Key::Enter;
    case VK_PAUSE:
      return Key::Pause;
    case VK_ESCAPE:
      return Key::Esc;
    case VK_SPACE:
      return Key::Space;
    case VK_PRIOR:
      return Key::PageUp;
    case VK_NEXT:
      return Key::PageDown;
    case VK_END:
      return Key::End;
    case VK_HOME:
      return Key::Home;
    case VK_LEFT:
      return Key::Left;
    case VK_UP:
      return Key::Up;
    case VK_RIGHT:
      return Key::Right;
    case VK_DOWN:
      return Key::Down;
    case VK_SNAPSHOT:
      return Key::PrintScreen;
    case VK_INSERT:
      return Key::Insert;
    case VK_DELETE:
      return Key::Delete;
    case VK_MULTIPLY:
      return Key::NumpadMultiply;
    case VK_ADD:
      return Key::NumpadAdd;
    case VK_SUBTRACT:
      return Key::NumpadSubtract;
    case VK_DECIMAL:
      return Key::NumpadDecimal;
    case VK_DIVIDE:
      return Key::NumpadDivide;
    case VK_OEM_1:
      return Key::Semicolon;
    case VK_OEM_PLUS:
      return Key::Equals;
    case VK_OEM_COMMA:
      return Key::Comma;
    case VK_OEM_MINUS:
      return Key::Minus;
    case VK_OEM_PERIOD:
      return Key::Period;
    case VK_OEM_2:
      return Key::Slash;
    case VK_OEM_3:
      return Key::Backquote;
    case VK_OEM_4:
      return Key::LeftBracket;
    case VK_OEM_5:
      return Key::Backslash;
    case VK_OEM_6:
      return Key::RightBracket;
    case VK_OEM_7:
      return Key::Quote;
    default:
      return Key::Unknown;
  }
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    return TRUE;
  }
  auto* window = reinterpret_cast<PlatformWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (window == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      Command(*window, wparam, lparam);
      return TRUE;
    case WM_CLOSE:  // the close box and Alt+F4; the dialog stays until the popup closes it
      QueueClose(window->core, kCloseWindow);
      return TRUE;
    case WM_QUERYENDSESSION:
      QueueClose(window->core, kCloseDown);
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_SYSCOLORCHANGE:
      RemakeBrushes(*window);
      return FALSE;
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

int PumpMessages(PlatformWindow* window) {
  if (window->quit_seen) return 0;
  while (!HasInput(window->core)) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {  // the host's quit: close down, and hand it back on destroy
      window->quit_seen = true;
      window->quit_code = static_cast<int>(msg.wParam);
      return 0;
    }
    if (got < 0) return 0;
    if (TakeKey(*window, msg)) continue;
    if (!IsDialogMessageW(window->dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return 1;
}

// Tab and Shift+Tab through the tab order, the arrows through the focused
// control's group, as the dialog manager moves them.
void Navigate(PlatformWindow* window, Key key, bool shift) {
  if (key == Key::Tab) {
    SendMessageW(window->dialog, WM_NEXTDLGCTL, shift ? 1 : 0, FALSE);
    return;
  }
  if (key < Key::Left || key > Key::Down) return;
  const BOOL previous = key == Key::Left || key == Key::Up;
  HWND next = GetNextDlgGroupItem(window->dialog, GetFocus(), previous);
  if (next != nullptr) SendMessageW(window->dialog, WM_NEXTDLGCTL, WPARAM(next), TRUE);
}

}  // namespace daykit::runtime

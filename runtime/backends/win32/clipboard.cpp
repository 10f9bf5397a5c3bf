// The system clipboard, as plain text. The clipboard keeps a text after the
// popup that copied it is gone. Another program may hold the clipboard open
// for a moment: opening is tried a few times, about a second in all; failing
// that, reading gives the empty text and writing does nothing.
#include <cstring>

#include "runtime/backends/win32/win32_backend.h"

namespace daykit::runtime {
namespace {

constexpr int kOpenTries = 20;
constexpr DWORD kOpenPauseMs = 50;
constexpr std::size_t kReadLimit = 1 << 16;  // bytes read from a pasted text

bool OpenBounded(HWND owner) {
  for (int i = 0; i < kOpenTries; ++i) {
    if (OpenClipboard(owner)) return true;
    Sleep(kOpenPauseMs);
  }
  return false;
}

}  // namespace

std::string ReadClipboard() {
  PlatformWindow* window = ActiveWindow();
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) ||
      !OpenBounded(window != nullptr ? window->dialog : nullptr))
    return {};
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
      std::size_t length = 0;
      while (length < limit && length < kReadLimit && wide[length] != L'\0') ++length;
      text = Narrow(wide, static_cast<int>(length));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void WriteClipboard(std::string_view text) {
  // Emptying the clipboard makes the opening window its owner, so there must
  // be one: the popup's dialog, or a message-only window for the moment.
  PlatformWindow* window = ActiveWindow();
  HWND owner = window != nullptr ? window->dialog : nullptr;
  HWND temporary = nullptr;
  if (owner == nullptr) {
    temporary =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    owner = temporary;
  }
  if (owner == nullptr) return;
  if (OpenBounded(owner)) {
    std::wstring wide = Wide(text);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (data != nullptr) {
      if (void* chars = GlobalLock(data)) {
        std::memcpy(chars, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(data);
      }
      EmptyClipboard();
      if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) GlobalFree(data);
    }
    CloseClipboard();
  }
  if (temporary != nullptr) DestroyWindow(temporary);
}

}  // namespace daykit::runtime

// The backend of a build without a GUI: no window can be had, so every popup
// returns its defined result at once.
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {

WindowHandle PrepareWindow(std::string_view, std::string_view, std::initializer_list<Binding>) {
  return nullptr;
}
void OpenWindow(WindowHandle) {}
int NextEvent(WindowHandle) { return kCloseDown; }
int AcceptedControl(WindowHandle) { return 0; }
int EventField(WindowHandle) { return 0; }
int KeyCode(WindowHandle) { return 0; }
bool EndTurn(WindowHandle, Decision) { return true; }
void CloseWindow(WindowHandle) {}
void EndLoops(WindowHandle) {}
void FreeWindow(WindowHandle) {}
void Alert(WindowHandle, int, int) {}
void Select(WindowHandle, int) {}
void Post(WindowHandle, int, int) {}
void SetTextProperty(WindowHandle, int, std::string_view) {}
std::string TextProperty(WindowHandle, int) { return {}; }
void SetFontStyle(WindowHandle, int, int) {}
std::string Clipboard() { return {}; }
void SetClipboard(std::string_view) {}

}  // namespace daykit::runtime

// Toolkit keys to Windows virtual-key codes. The toolkit already turns the
// keypad's keys into digits when NumLock is on and into the navigation keys
// when it is off, so a keypad 7 arrives as 103 or as Home (36), as on Windows.
#include <FL/Enumerations.H>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

int UnshiftedCode(int key) {
  if (key >= '0' && key <= '9') return key;
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key >= FL_KP + '0' && key <= FL_KP + '9') return 96 + key - (FL_KP + '0');
  if (key >= FL_F + 1 && key <= FL_F + 24) return 112 + key - (FL_F + 1);
  switch (key) {
    case ' ':
      return 32;
    case FL_BackSpace:
      return 8;
    case FL_Tab:
      return 9;
    case FL_Enter:
      return 13;
    case FL_KP_Enter:
      return 13;
    case FL_Pause:
      return 19;
    case FL_Escape:
      return 27;
    case FL_Page_Up:
      return 33;
    case FL_Page_Down:
      return 34;
    case FL_End:
      return 35;
    case FL_Home:
      return 36;
    case FL_Left:
      return 37;
    case FL_Up:
      return 38;
    case FL_Right:
      return 39;
    case FL_Down:
      return 40;
    case FL_Print:
      return 44;
    case FL_Insert:
      return 45;
    case FL_Delete:
      return 46;
    case FL_KP + '*':
      return 106;
    case FL_KP + '+':
      return 107;
    case FL_KP + '-':
      return 109;
    case FL_KP + '.':
      return 110;
    case FL_KP + ',':
      return 110;
    case FL_KP + '/':
      return 111;
    case FL_KP + '=':
      return 187;
    case ';':
      return 186;
    case '=':
      return 187;
    case ',':
      return 188;
    case '-':
      return 189;
    case '.':
      return 190;
    case '/':
      return 191;
    case '`':
      return 192;
    case '[':
      return 219;
    case '\\':
      return 220;
    case ']':
      return 221;
    case '\'':
      return 222;
    default:
      return 0;  // modifiers (Shift, NumLock, ...) and the rest
  }
}

}  // namespace

int VirtualKeyCode(int toolkit_key, bool shift) {
  int code = UnshiftedCode(toolkit_key);
  if (code == 0) return 0;
  return shift ? code + kKeyShift : code;
}

int NavigationKey(int key_code) {
  switch (key_code) {
    case 9:
      return FL_Tab;
    case 37:
      return FL_Left;
    case 38:
      return FL_Up;
    case 39:
      return FL_Right;
    case 40:
      return FL_Down;
    default:
      return 0;
  }
}

}  // namespace daykit::runtime

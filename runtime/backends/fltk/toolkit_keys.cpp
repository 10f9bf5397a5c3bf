// Toolkit keys to the window services' keys. The toolkit already turns the
// keypad's keys into digits when NumLock is on and into the navigation keys
// when it is off, so a keypad 7 arrives as Numpad7 or as Home.
#include <FL/Enumerations.H>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/window_services/keys.h"

namespace daykit::runtime {

// Ranges are tested first and passed on as offsets; the switch then takes single keys. Only the
// key goes in, so modifier state must travel separately, and a key with no match gives
// Key::Unknown.
Key KeyOfToolkitKey(int key) {
  if (key >= '0' && key <= '9') return DigitKey(key - '0');
  // Only lower-case codes match; 'q' is passed on as 'Q'.
  if (key >= 'a' && key <= 'z') return LetterKey(static_cast<char>(key - 'a' + 'A'));
  if (key >= FL_KP + '0' && key <= FL_KP + '9') return NumpadKey(key - (FL_KP + '0'));
  // Counted from 1, unlike the digits: FL_F + 5 passes 5. The range must start above FL_F, whose
  // value is also that of FL_KP + '=', handled below.
  if (key >= FL_F + 1 && key <= FL_F + 24) return FunctionKey(key - FL_F);
  switch (key) {
    case ' ':
      return Key::Space;
    case FL_BackSpace:
      return Key::BackSpace;
    case FL_Tab:
      return Key::Tab;
    // Both Enter keys give one Key, so later code cannot tell them apart.
    case FL_Enter:
    case FL_KP_Enter:
      return Key::Enter;
    case FL_Pause:
      return Key::Pause;
    case FL_Escape:
      return Key::Esc;
    case FL_Page_Up:
      return Key::PageUp;
    case FL_Page_Down:
      return Key::PageDown;
    case FL_End:
      return Key::End;
    case FL_Home:
      return Key::Home;
    case FL_Left:
      return Key::Left;
    case FL_Up:
      return Key::Up;
    case FL_Right:
      return Key::Right;
    case FL_Down:
      return Key::Down;
    case FL_Print:
      return Key::PrintScreen;
    case FL_Insert:
      return Key::Insert;
    case FL_Delete:
      return Key::Delete;
    case FL_KP + '*':
      return Key::NumpadMultiply;
    case FL_KP + '+':
      return Key::NumpadAdd;
    case FL_KP + '-':
      return Key::NumpadSubtract;
    case FL_KP + '.':
    case FL_KP + ',':
      return Key::NumpadDecimal;
    case FL_KP + '/':
      return Key::NumpadDivide;
    // Unlike the other keypad operators, this one shares the main keyboard's key.
    case FL_KP + '=':
    case '=':
      return Key::Equals;
    case ';':
      return Key::Semicolon;
    case ',':
      return Key::Comma;
    case '-':
      return Key::Minus;
    case '.':
      return Key::Period;
    case '/':
      return Key::Slash;
    case '`':
      return Key::Backquote;
    case '[':
      return Key::LeftBracket;
    case '\\':
      return Key::Backslash;
    case ']':
      return Key::RightBracket;
    case '\'':
      return Key::Quote;
    default:
      return Key::Unknown;  // modifiers (Shift, NumLock, ...) and the rest
  }
}

// The way back, for Tab and the arrows only: Key::Left gives FL_Left, which KeyOfToolkitKey turns
// into Key::Left again. Any other key gives 0, which callers must take as no toolkit key.
int ToolkitKeyOf(Key key) {
  switch (key) {
    case Key::Tab:
      return FL_Tab;
    case Key::Left:
      return FL_Left;
    case Key::Up:
      return FL_Up;
    case Key::Right:
      return FL_Right;
    case Key::Down:
      return FL_Down;
    default:
      return 0;
  }
}

}  // namespace daykit::runtime

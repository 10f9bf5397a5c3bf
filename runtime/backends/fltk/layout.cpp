// Fonts and the unit of window descriptions.
//
// The rule: a description is laid out in dialog units of its window's font.
// The font is the toolkit's sans-serif (bold for weights of 600 and up) at the
// description's point size converted at the screen's resolution (8 points:
// 11 pixels at 96 dots per inch, 21 at 192); a window without a font uses
// that of 8 points regular. The resolution is the X resources' Xft.dpi, the
// one desktops set for every program, else the screen's size in pixels over
// its size in millimetres, else 96. Its average
// character width is the width of the 52 letters A-Z a-z over 52, rounded;
// its character height is ascent plus descent. Then
//   pixels(x) = round(x * average width / 4)
//   pixels(y) = round(y * character height / 8)
// for positions and sizes alike, so captions that fit on the platform the
// descriptions were drawn for fit here too. A caption still wider than its
// control is drawn one pixel size smaller until it fits (never below 7). A
// window that would not fit the room it is given (a small screen) is laid out
// in a smaller font, down to 7 pixels, the whole layout shrinking with it.
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <string>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/values/text.h"

namespace daykit::runtime {
namespace {

constexpr int kDefaultPoints = 8;
constexpr int kSmallestSize = 7;
constexpr double kDefaultDpi = 96;

// The value of "Xft.dpi" in a resource string, 0 when absent or unreadable.
// Read by hand: the host's locale must not decide the decimal point.
double XftDpi(const char* resources) {
  if (resources == nullptr) return 0;
  std::string text(resources);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (name != "Xft.dpi" && name != "*dpi") continue;
    double value = 0, place = 0;
    for (char c : line.substr(colon + 1)) {
      if (c == ' ' || c == '\t') {
        if (value > 0 || place > 0) break;
      } else if (c == '.' && place == 0) {
        place = 1;
      } else if (c >= '0' && c <= '9') {
        if (place > 0)
          value += (c - '0') * (place /= 10);
        else
          value = value * 10 + (c - '0');
      } else {
        return 0;
      }
    }
    return value;
  }
  return 0;
}

int RoundedDivide(long numerator, long denominator) {
  return static_cast<int>((numerator + denominator / 2) / denominator);
}

bool IsMonospacedFace(const std::string& face) {
  std::string lower;
  for (char c : face) lower += AsciiLower(c);
  return lower.find("courier") != std::string::npos || lower.find("fixed") != std::string::npos ||
         lower.find("terminal") != std::string::npos;
}

}  // namespace

int ScaleX(const Scale& scale, int units) {
  return RoundedDivide(long{units} * scale.char_width, 4);
}
int ScaleY(const Scale& scale, int units) {
  return RoundedDivide(long{units} * scale.char_height, 8);
}

int ToolkitSize(const std::optional<FontSpec>& font, double pixels_per_point) {
  int points = font && font->size > 0 ? font->size : kDefaultPoints;
  return std::max(kSmallestSize, static_cast<int>(points * pixels_per_point + 0.5));
}

double ScreenDpi(Display* display) {
  // Out of range values are taken for mistakes, as from servers that report
  // no or a made-up physical size.
  auto plausible = [](double dpi) { return dpi >= 48 && dpi <= 960; };
  if (display == nullptr) return kDefaultDpi;
  double dpi = XftDpi(XResourceManagerString(display));
  if (plausible(dpi)) return dpi;
  int screen = DefaultScreen(display);
  int mm = DisplayHeightMM(display, screen);
  if (mm > 0) dpi = DisplayHeight(display, screen) * 25.4 / mm;
  return plausible(dpi) ? dpi : kDefaultDpi;
}

int ToolkitFont(int base_font, int weight) {
  bool bold = weight == 0 ? (base_font & FL_BOLD) != 0 : weight >= 600;
  int face = base_font & ~(FL_BOLD | FL_ITALIC);
  return face | (bold ? FL_BOLD : 0);
}

namespace {

Scale ScaleAtSize(const std::optional<FontSpec>& font, double pixels_per_point) {
  Scale scale;
  int face = font && IsMonospacedFace(font->face) ? FL_COURIER : FL_HELVETICA;
  scale.font = ToolkitFont(face, font ? font->weight : 0);
  scale.pixels_per_point = pixels_per_point;
  scale.size = ToolkitSize(font, pixels_per_point);
  fl_font(scale.font, scale.size);
  double letters = fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  scale.char_width = std::max(1, static_cast<int>(letters / 52.0 + 0.5));
  scale.char_height = std::max(1, fl_height());
  return scale;
}

}  // namespace

Scale ScaleForWindow(const WindowDescription& d, double dpi, int room_w, int room_h) {
  Scale scale = ScaleAtSize(d.font, dpi / 72);
  const int points = d.font && d.font->size > 0 ? d.font->size : kDefaultPoints;
  while ((ScaleX(scale, d.width) > room_w || ScaleY(scale, d.height) > room_h) &&
         scale.size > kSmallestSize)
    scale = ScaleAtSize(d.font, (scale.size - 1) / static_cast<double>(points));
  return scale;
}

int FittedSize(const std::string& label, int font, int size, int width, int height) {
  for (; size > kSmallestSize; --size) {
    fl_font(font, size);
    int w = 0, h = 0;
    fl_measure(label.c_str(), w, h, 0);
    if (w <= width && fl_height() <= height) break;
  }
  return size;
}

}  // namespace daykit::runtime

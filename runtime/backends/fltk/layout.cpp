// Fonts and the unit of window descriptions.
//
// The rule: a description is laid out in dialog units of its window's font.
// The font is the toolkit's sans-serif (bold for weights of 600 and up) at the
// description's point size converted at 96 dots per inch (8 points: 11
// pixels); a window without a font uses that of 8 points regular. Its average
// character width is the width of the 52 letters A-Z a-z over 52, rounded;
// its character height is ascent plus descent. Then
//   pixels(x) = round(x * average width / 4)
//   pixels(y) = round(y * character height / 8)
// for positions and sizes alike, so captions that fit on the platform the
// descriptions were drawn for fit here too. A caption still wider than its
// control is drawn one pixel size smaller until it fits (never below 7).
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <string>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

constexpr int kDefaultPoints = 8;
constexpr int kSmallestSize = 7;

int RoundedDivide(long numerator, long denominator) {
  return static_cast<int>((numerator + denominator / 2) / denominator);
}

bool IsMonospacedFace(const std::string& face) {
  std::string lower;
  for (char c : face) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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

int ToolkitSize(const std::optional<FontSpec>& font) {
  int points = font && font->size > 0 ? font->size : kDefaultPoints;
  return std::max(kSmallestSize, RoundedDivide(long{points} * 96, 72));
}

int ToolkitFont(int base_font, int weight) {
  bool bold = weight == 0 ? (base_font & FL_BOLD) != 0 : weight >= 600;
  int face = base_font & ~(FL_BOLD | FL_ITALIC);
  return face | (bold ? FL_BOLD : 0);
}

Scale ScaleForFont(const std::optional<FontSpec>& font) {
  Scale scale;
  int face = font && IsMonospacedFace(font->face) ? FL_COURIER : FL_HELVETICA;
  scale.font = ToolkitFont(face, font ? font->weight : 0);
  scale.size = ToolkitSize(font);
  fl_font(scale.font, scale.size);
  double letters = fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  scale.char_width = std::max(1, static_cast<int>(letters / 52.0 + 0.5));
  scale.char_height = std::max(1, fl_height());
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

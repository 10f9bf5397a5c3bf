// Fonts before the toolkit: the toolkit ends the process when fontconfig
// finds no font at all, fontconfig prints its configuration errors on the
// process's standard error, and how glyphs are drawn depends on the visual.
// All of it is settled on first use, so it is done here first, where it can
// be checked and kept quiet.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <string_view>

#include "runtime/backends/x11/x11.h"

namespace daykit::runtime {
namespace {

constexpr double kReserveSize = 11.0;  // the window font's size in pixels

// Sans at the window font's size, opened on the display's first popup and
// kept: the font of any text whose own font cannot be opened.
XftFont* reserve = nullptr;
Display* reserve_display = nullptr;

}  // namespace

void LoadFontConfiguration() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  // A broken configuration is fontconfig's to report, on the process's own
  // standard error: descriptor 2 is the host's and is never switched.
  FcInit();
}

void ChooseGlyphDrawing(Display* display) {
  // The render extension blends antialiased glyphs only into true-colour
  // windows; on a colour-mapped visual (depth 8) each glyph came out as a
  // solid box. There, glyphs are drawn with core requests, unsmoothed. Set
  // for our connection alone, before its first font opens.
  Visual* visual = DefaultVisual(display, DefaultScreen(display));
  if (visual->c_class == TrueColor || visual->c_class == DirectColor) return;
  FcPattern* defaults = FcPatternCreate();
  if (defaults == nullptr) return;
  FcPatternAddBool(defaults, XFT_RENDER, FcFalse);
  FcPatternAddBool(defaults, FC_ANTIALIAS, FcFalse);
  if (!XftDefaultSet(display, defaults)) FcPatternDestroy(defaults);
}

bool WindowFontOpens(Display* display) {
  if (reserve != nullptr && reserve_display == display) return true;
  FcPattern* asked = FcPatternBuild(nullptr, XFT_FAMILY, FcTypeString, "sans", XFT_SIZE,
                                    FcTypeDouble, kReserveSize, nullptr);
  if (asked == nullptr) return false;
  FcResult result = FcResultNoMatch;
  FcPattern* match = XftFontMatch(display, DefaultScreen(display), asked, &result);
  FcPatternDestroy(asked);
  if (match == nullptr) return false;
  XftFont* font = XftFontOpenPattern(display, match);
  if (font == nullptr) {
    FcPatternDestroy(match);
    return false;
  }
  reserve = font;
  reserve_display = display;
  return true;
}

}  // namespace daykit::runtime

// The toolkit opens its fonts through these calls, which the link of the
// library redirects here (--wrap), and ends the process when its last resort
// fails, as it does where fontconfig finds no font or memory runs out. Here
// they fail only where the display has no reserve font either, and that
// display never gets a window. What the real call does, then the reserve.
extern "C" XftFont* __real_XftFontOpenXlfd(Display* display, int screen, const char* name);
extern "C" XftFont* __wrap_XftFontOpenXlfd(Display* display, int screen, const char* name) {
  XftFont* font = __real_XftFontOpenXlfd(display, screen, name);
  if (font == nullptr && display == daykit::runtime::reserve_display)
    font = daykit::runtime::reserve;
  return font;
}

extern "C" XftFont* __wrap_XftFontOpen(Display* display, int screen, ...) {
  va_list arguments;
  va_start(arguments, screen);
  FcPattern* asked = FcPatternVaBuild(nullptr, arguments);
  va_end(arguments);
  XftFont* font = nullptr;
  if (asked != nullptr) {
    FcResult result = FcResultNoMatch;
    FcPattern* match = XftFontMatch(display, screen, asked, &result);
    FcPatternDestroy(asked);
    if (match != nullptr && (font = XftFontOpenPattern(display, match)) == nullptr)
      FcPatternDestroy(match);
  }
  if (font == nullptr && display == daykit::runtime::reserve_display)
    font = daykit::runtime::reserve;
  return font;
}

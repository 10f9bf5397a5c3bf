// Fonts before the toolkit: the toolkit ends the process when fontconfig
// finds no font at all, fontconfig prints its configuration errors on the
// process's standard error, and how glyphs are drawn depends on the visual.
// All of it is settled on first use, so it is done here first, where it can
// be checked and kept quiet.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

constexpr double kProbeSize = 11.0;  // the window font's size in pixels

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// Writes back the lines of captured that are not fontconfig's: whatever the
// host's other threads wrote while the descriptor was ours.
void PassOnForeignLines(int fd, std::string_view captured) {
  while (!captured.empty()) {
    std::size_t end = captured.find('\n');
    std::string_view line = captured.substr(0, end == std::string_view::npos ? end : end + 1);
    captured.remove_prefix(line.size());
    if (line.starts_with("Fontconfig ")) continue;
    for (std::size_t done = 0; done < line.size();) {
      ssize_t n = write(fd, line.data() + done, line.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
}

}  // namespace

void LoadFontConfiguration() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  // Fontconfig reports a broken configuration on descriptor 2 as it loads it,
  // and has no switch to stop that; so it loads with descriptor 2 pointing
  // into a private file for that moment.
  std::fflush(stderr);
  int saved = fcntl(2, F_DUPFD_CLOEXEC, 3);
  int capture = memfd_create("daykit-fontconfig", MFD_CLOEXEC);
  if (saved < 0 || capture < 0 || dup2(capture, 2) < 0) {
    if (saved >= 0) close(saved);
    if (capture >= 0) close(capture);
    FcInit();
    return;
  }
  FcInit();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  PassOnForeignLines(2, ReadAll(capture));
  close(capture);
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
  // The toolkit's last resort for every font: sans at the size asked for.
  // Where that opens, no font request of the toolkit fails.
  XftFont* font = XftFontOpen(display, DefaultScreen(display), XFT_FAMILY, XftTypeString, "sans",
                              XFT_SIZE, XftTypeDouble, kProbeSize, nullptr);
  if (font == nullptr) return false;
  XftFontClose(display, font);
  return true;
}

}  // namespace daykit::runtime

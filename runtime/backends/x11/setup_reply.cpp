// A server's reply to a connection set-up, checked as Xlib's XOpenDisplay()
// checks it: a reply Xlib refuses makes it print its complaint on standard
// error ("Xlib: Broken initial reply") before it gives up, and one whose
// default screen has no root visual leaves the toolkit a null visual.
#include <cstddef>

#include "runtime/backends/x11/connection_setup.h"

namespace daykit::runtime {
namespace {

// Little-endian fields, as our set-up asked for them.
struct Reader {
  std::string_view bytes;
  std::size_t used = 0;

  bool Has(std::size_t count) const { return bytes.size() - used >= count; }
  std::uint32_t At(std::size_t offset, std::size_t width) const {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
      value = value << 8 | static_cast<unsigned char>(bytes[used + offset + i]);
    return value;
  }
};

// Fixed sizes of the reply's parts (the protocol's xConnSetup, xPixmapFormat,
// xWindowRoot, xDepth and xVisualType).
constexpr std::size_t kHead = 8, kFixed = 32, kFormat = 8, kScreen = 40, kDepth = 8, kVisual = 24;
constexpr std::uint32_t kMostVendorBytes = 256;

}  // namespace

bool SetupReplyUsable(std::string_view reply, unsigned screen, SetupFacts& facts) {
  if (reply.size() < kHead || reply[0] != 1) return false;
  Reader r{reply, 0};
  if (r.At(2, 2) != 11 || reply.size() != kHead + 4 * std::size_t{r.At(6, 2)}) return false;
  r.used = kHead;
  if (!r.Has(kFixed) || r.At(8, 4) == 0 || r.At(16, 2) > kMostVendorBytes) return false;
  facts.id_base = r.At(4, 4);
  const std::size_t vendor = (r.At(16, 2) + 3) & ~std::size_t{3};
  const std::size_t screens = r.At(20, 1), formats = r.At(21, 1);
  r.used += kFixed;
  if (!r.Has(vendor + formats * kFormat)) return false;
  r.used += vendor + formats * kFormat;
  if (screen >= screens) return false;
  for (std::size_t s = 0; s < screens; ++s) {
    if (!r.Has(kScreen)) return false;
    if (s == 0) facts.first_root = r.At(0, 4);
    const std::uint32_t root_visual = r.At(32, 4);
    const std::size_t depths = r.At(39, 1);
    bool visual_found = false;
    r.used += kScreen;
    for (std::size_t d = 0; d < depths; ++d) {
      if (!r.Has(kDepth)) return false;
      const std::size_t visuals = r.At(2, 2);
      r.used += kDepth;
      for (std::size_t v = 0; v < visuals; ++v) {
        if (!r.Has(kVisual)) return false;
        visual_found = visual_found || r.At(0, 4) == root_visual;
        r.used += kVisual;
      }
    }
    if (s == screen && !visual_found) return false;
  }
  return r.used == reply.size();
}

}  // namespace daykit::runtime

// Window icons from the library's XPM images: a 16-colour icon (4 bits per
// pixel, a palette of the image's colours, "None" in the mask) made in
// memory in the layout of an icon resource.
#include <array>
#include <charconv>
#include <cstdlib>

#include "runtime/backends/win32/win32_backend.h"
#include "runtime/window_services/xpm_strings.h"

namespace daykit::runtime {
namespace {

constexpr int kMaxSide = 256;
constexpr int kPaletteSize = 16;

// Accepts exactly "#" and six hex digits; colour names and other lengths return false, with colour
// left untouched.
bool HexColour(std::string_view spec, RGBQUAD& colour) {
  if (spec.size() != 7 || spec[0] != '#') return false;
  unsigned long value = 0;
  for (char c : spec.substr(1)) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned long>(digit);
  }
  // RGBQUAD is stored blue, green, red, reserved, so "#FF8000" becomes the bytes 00 80 FF 00.
  colour = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF),
            static_cast<BYTE>((value >> 16) & 0xFF), 0};
  return true;
}

// Copies the object's bytes as they lie in memory, so T must be a plain record without pointers or
// padding.
template <typename T>
void Append(std::vector<std::uint8_t>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// The header's four whole numbers ("32 32 16 1": width, height, colours,
// characters per pixel), separated by blanks.
bool ReadHeader(std::string_view header, std::array<int, 4>& numbers) {
  const char* p = header.data();
  const char* end = p + header.size();
  for (int& n : numbers) {
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars skips no blanks itself, hence the loop above. It does accept a minus sign, so
    // ranges are left to the caller.
    const auto [next, error] = std::from_chars(p, end, n);
    if (error != std::errc() || next == p) return false;
    p = next;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> IconResourceFromXpm(std::string_view xpm) {
  std::vector<std::string_view> strings = XpmStrings(xpm);
  if (strings.empty()) return {};
  std::array<int, 4> header{};
  if (!ReadHeader(strings[0], header)) return {};
  const auto [width, height, colours, per_pixel] = header;
  // One colour more than the palette holds is let through, since "None" takes no palette entry.
  // One character per pixel lets a single byte index the table below, and the count of strings
  // covers every colour and row line read later.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || colours <= 0 ||
      colours > kPaletteSize + 1 || per_pixel != 1 ||
      strings.size() < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height))
    return {};

  // Character -> palette index, or -1 for the transparent colour.
  std::array<int, 256> index{};
  // -2 marks a character that no colour line defines; a pixel that uses one rejects the whole
  // image.
  index.fill(-2);
  std::array<RGBQUAD, kPaletteSize> palette{};
  int used = 0;
  for (int i = 0; i < colours; ++i) {
    std::string_view line = strings[1 + static_cast<std::size_t>(i)];
    // The search starts at the key itself, so a blank key works: in "  c None" the match is at 1
    // and the colour starts at 4.
    std::size_t c = line.find(" c ");
    if (line.empty() || c == std::string_view::npos) return {};
    std::string_view spec = line.substr(c + 3);
    spec = spec.substr(0, spec.find(' '));
    auto key = static_cast<unsigned char>(line[0]);
    if (spec == "None" || spec == "none") {
      index[key] = -1;
    } else {
      // The count is tested first, so a 17th opaque colour fails before palette is indexed past
      // its end.
      if (used == kPaletteSize || !HexColour(spec, palette[static_cast<std::size_t>(used)]))
        return {};
      index[key] = used++;
    }
  }

  // Rows are padded to whole 32-bit units: a width of 20 needs 80 bits, giving 12 bytes here and 4
  // in the mask.
  const int colour_row = ((width * 4 + 31) / 32) * 4;  // bytes, DWORD-aligned
  const int mask_row = ((width + 31) / 32) * 4;
  std::vector<std::uint8_t> colour_bits(static_cast<std::size_t>(colour_row * height), 0);
  std::vector<std::uint8_t> mask_bits(static_cast<std::size_t>(mask_row * height), 0);
  for (int y = 0; y < height; ++y) {
    std::string_view row = strings[1 + static_cast<std::size_t>(colours + y)];
    if (row.size() < static_cast<std::size_t>(width)) return {};
    const int out_y = height - 1 - y;  // bottom-up
    for (int x = 0; x < width; ++x) {
      int i = index[static_cast<unsigned char>(row[static_cast<std::size_t>(x)])];
      if (i == -2) return {};
      if (i == -1) {
        // The leftmost pixel is the high bit: x = 10 sets 0x20 in the row's second byte.
        mask_bits[static_cast<std::size_t>(out_y * mask_row + x / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (x % 8));
        continue;
      }
      std::uint8_t& byte = colour_bits[static_cast<std::size_t>(out_y * colour_row + x / 2)];
      // Two pixels share a byte, the even x in the high half: indexes 3 and 10 give 0x3A. OR
      // suffices because the buffer starts zeroed.
      byte |= static_cast<std::uint8_t>(x % 2 == 0 ? i << 4 : i);
    }
  }

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height * 2;  // the colour bits and the mask
  info.biPlanes = 1;
  info.biBitCount = 4;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(colour_bits.size() + mask_bits.size());
  // All 16 entries are written, unused ones as zeros, so the colour bits start at a fixed offset.
  // A 32 x 32 image takes 40 + 64 + 512 + 128 = 744 bytes.
  info.biClrUsed = kPaletteSize;
  std::vector<std::uint8_t> out;
  Append(out, info);
  for (const RGBQUAD& q : palette) Append(out, q);
  out.insert(out.end(), colour_bits.begin(), colour_bits.end());
  out.insert(out.end(), mask_bits.begin(), mask_bits.end());
  return out;
}

HICON IconFromXpm(std::string_view xpm, int width, int height) {
  std::vector<std::uint8_t> resource = IconResourceFromXpm(xpm);
  if (resource.empty()) return nullptr;
  // TRUE asks for an icon, not a cursor, at the given size whatever the image's own. The caller
  // owns the handle and frees it with DestroyIcon.
  return CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), TRUE,
                                  0x00030000, width, height, LR_DEFAULTCOLOR);
}

}  // namespace daykit::runtime

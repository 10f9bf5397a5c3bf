// Window icons from the library's XPM images: a 16-colour icon (4 bits per
// pixel, a palette of the image's colours, "None" in the mask) made in
// memory in the layout of an icon resource.
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "runtime/backends/win32/win32_backend.h"
#include "runtime/window_services/xpm_strings.h"

namespace daykit::runtime {
namespace {

constexpr int kMaxSide = 256;
constexpr int kPaletteSize = 16;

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
  colour = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF),
            static_cast<BYTE>((value >> 16) & 0xFF), 0};
  return true;
}

// The strings of an XPM image of one character per pixel that fits an icon.
struct XpmImage {
  std::vector<std::string_view> strings;  // header, colours, rows
  int width = 0, height = 0, colours = 0;
};

// The palette: each pixel character's index, -1 for the transparent colour,
// -2 for none.
struct Palette {
  std::array<int, 256> index;
  std::array<RGBQUAD, kPaletteSize> colours{};
};

struct IconBits {
  std::vector<std::uint8_t> colour, mask;  // bottom-up rows, DWORD-aligned
};

// The header's four whole numbers ("32 32 16 1": width, height, colours,
// characters per pixel), separated by blanks.
bool ReadHeaderNumbers(std::string_view header, std::array<int, 4>& numbers) {
  const char* p = header.data();
  const char* end = p + header.size();
  for (int& n : numbers) {
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    const auto [next, error] = std::from_chars(p, end, n);
    if (error != std::errc() || next == p) return false;
    p = next;
  }
  return true;
}

bool ReadHeader(std::string_view xpm, XpmImage& image) {
  image.strings = XpmStrings(xpm);
  std::array<int, 4> numbers{};
  if (image.strings.empty() || !ReadHeaderNumbers(image.strings[0], numbers)) return false;
  int per_pixel = 0;
  std::tie(image.width, image.height, image.colours, per_pixel) =
      std::tuple(numbers[0], numbers[1], numbers[2], numbers[3]);
  return image.width > 0 && image.height > 0 && image.width <= kMaxSide &&
         image.height <= kMaxSide && image.colours > 0 && image.colours <= kPaletteSize + 1 &&
         per_pixel == 1 &&
         image.strings.size() >=
             1 + static_cast<std::size_t>(image.colours) + static_cast<std::size_t>(image.height);
}

bool ReadPalette(const XpmImage& image, Palette& palette) {
  palette.index.fill(-2);
  int used = 0;
  for (int i = 0; i < image.colours; ++i) {
    std::string_view line = image.strings[1 + static_cast<std::size_t>(i)];
    std::size_t c = line.find(" c ");
    if (line.empty() || c == std::string_view::npos) return false;
    std::string_view spec = line.substr(c + 3);
    spec = spec.substr(0, spec.find(' '));
    auto key = static_cast<unsigned char>(line[0]);
    if (spec == "None" || spec == "none") {
      palette.index[key] = -1;
    } else {
      if (used == kPaletteSize || !HexColour(spec, palette.colours[static_cast<std::size_t>(used)]))
        return false;
      palette.index[key] = used++;
    }
  }
  return true;
}

bool ReadPixels(const XpmImage& image, const Palette& palette, IconBits& bits) {
  const int colour_row = ((image.width * 4 + 31) / 32) * 4;
  const int mask_row = ((image.width + 31) / 32) * 4;
  bits.colour.assign(static_cast<std::size_t>(colour_row * image.height), 0);
  bits.mask.assign(static_cast<std::size_t>(mask_row * image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    std::string_view row = image.strings[1 + static_cast<std::size_t>(image.colours + y)];
    if (row.size() < static_cast<std::size_t>(image.width)) return false;
    const int out_y = image.height - 1 - y;  // bottom-up
    for (int x = 0; x < image.width; ++x) {
      int i = palette.index[static_cast<unsigned char>(row[static_cast<std::size_t>(x)])];
      if (i == -2) return false;
      if (i == -1) {
        bits.mask[static_cast<std::size_t>(out_y * mask_row + x / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (x % 8));
        continue;
      }
      std::uint8_t& byte = bits.colour[static_cast<std::size_t>(out_y * colour_row + x / 2)];
      byte |= static_cast<std::uint8_t>(x % 2 == 0 ? i << 4 : i);
    }
  }
  return true;
}

std::vector<std::uint8_t> IconResource(const XpmImage& image, const Palette& palette,
                                       const IconBits& bits) {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = image.width;
  info.biHeight = image.height * 2;  // the colour bits and the mask
  info.biPlanes = 1;
  info.biBitCount = 4;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(bits.colour.size() + bits.mask.size());
  info.biClrUsed = kPaletteSize;
  // One block in the order of an icon resource: header, palette, colour bits, mask.
  std::vector<std::uint8_t> out(sizeof info + sizeof palette.colours + bits.colour.size() +
                                bits.mask.size());
  std::uint8_t* at = out.data();
  std::memcpy(at, &info, sizeof info);
  at += sizeof info;
  std::memcpy(at, palette.colours.data(), sizeof palette.colours);
  at += sizeof palette.colours;
  std::memcpy(at, bits.colour.data(), bits.colour.size());
  at += bits.colour.size();
  std::memcpy(at, bits.mask.data(), bits.mask.size());
  return out;
}

}  // namespace

std::vector<std::uint8_t> IconResourceFromXpm(std::string_view xpm) {
  XpmImage image;
  Palette palette;
  IconBits bits;
  if (!ReadHeader(xpm, image) || !ReadPalette(image, palette) || !ReadPixels(image, palette, bits))
    return {};
  return IconResource(image, palette, bits);
}

HICON IconFromXpm(std::string_view xpm, int width, int height) {
  std::vector<std::uint8_t> resource = IconResourceFromXpm(xpm);
  if (resource.empty()) return nullptr;
  return CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), TRUE,
                                  0x00030000, width, height, LR_DEFAULTCOLOR);
}

}  // namespace daykit::runtime

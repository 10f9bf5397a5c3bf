// The text colour that reads on a given background: black or white, whichever
// differs more from it in luminance (the contrast ratio of relative
// luminances), so that a text on a panel of a user-chosen colour stays legible.
#pragma once

#include <cmath>
#include <cstdint>

namespace daykit::runtime {

// Colours as 0x00BBGGRR.
inline constexpr std::uint32_t kBlackText = 0x00000000u;
inline constexpr std::uint32_t kWhiteText = 0x00FFFFFFu;

inline double RelativeLuminance(std::uint32_t bgr) {
  auto linear = [](unsigned channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(bgr & 0xFF) + 0.7152 * linear((bgr >> 8) & 0xFF) +
         0.0722 * linear((bgr >> 16) & 0xFF);
}

inline std::uint32_t ContrastingText(std::uint32_t background_bgr) {
  double l = RelativeLuminance(background_bgr);
  // (l + 0.05) / 0.05 against black, 1.05 / (l + 0.05) against white.
  return (l + 0.05) * (l + 0.05) >= 1.05 * 0.05 ? kBlackText : kWhiteText;
}

}  // namespace daykit::runtime

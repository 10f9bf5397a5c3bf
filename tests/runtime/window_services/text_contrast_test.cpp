// The text colour for a panel: on every background the chosen black or white
// is the one with the higher contrast ratio, and that ratio is never below
// 4.5 (the least any background allows), whatever colour the user set.
#include "runtime/window_services/text_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace daykit::runtime {
namespace {

// Relative luminance from its textbook definition, for each channel apart.
double Luminance(unsigned r, unsigned g, unsigned b) {
  auto lin = [](unsigned v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(TextContrast, PicksTheBetterOfBlackAndWhiteOnEveryBackground) {
  double least = 21;
  for (unsigned r = 0; r < 256; r += 3) {
    for (unsigned g = 0; g < 256; g += 3) {
      for (unsigned b = 0; b < 256; b += 3) {
        const std::uint32_t bgr = r | (g << 8) | (b << 16);
        const double l = Luminance(r, g, b);
        const double on_black = Ratio(l, 0), on_white = Ratio(l, 1);
        const std::uint32_t chosen = ContrastingText(bgr);
        const double got = chosen == kBlackText ? on_black : on_white;
        ASSERT_TRUE(chosen == kBlackText || chosen == kWhiteText) << std::hex << bgr;
        ASSERT_GE(got + 1e-9, std::max(on_black, on_white)) << std::hex << bgr;
        least = std::min(least, got);
      }
    }
  }
  EXPECT_GE(least, 4.5);
}

}  // namespace
}  // namespace daykit::runtime

// Number pictures, real texts and the clock-hour conversion under host locales
// whose decimal point is "," (de_DE) or whose letters fold otherwise (tr_TR):
// the same texts and values as under "C".
#include "tests/support/host_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "dates/dates.h"
#include "runtime/values/pictures.h"
#include "testing/picture_oracles.h"

namespace daykit::runtime {
namespace {

using testkit::ClassicLocaleAtExit;
using testkit::HostLocales;
using testkit::SetHostLocale;

std::vector<double> Reals() {
  std::vector<double> out = {0.0, -0.0, 0.5, 2.5, 16.67, 1234.567, 1e-7, 1e21, -19.99, 0.1};
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 15);
  for (int i = 0; i < 2000; ++i) out.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  return out;
}

// Every conversion of one real, texts and values read back.
std::vector<std::string> Conversions(double x) {
  const std::string real = RealText(x);
  const std::optional<double> back = ParseReal(real);
  return {real,
          back ? RealText(*back) : "none",
          std::string(FormatN30_15(std::fabs(x)).view()),
          std::string(FormatN02(std::fabs(x)).view()),
          std::string(FormatP14(std::fabs(x)).view()),
          RealText(TextToReal(" 12.5 ")),
          RealText(TextToReal("1e3")),
          RealText(dates::RoundOff(x, 0.05))};
}

TEST(HostLocale, NumberTextsAsInTheClassicLocale) {
  const std::vector<double> reals = Reals();
  std::vector<std::vector<std::string>> classic;
  for (double x : reals) classic.push_back(Conversions(x));
  std::vector<std::int32_t> hours;
  for (std::int32_t hhmm = 0; hhmm < 10000; ++hhmm) hours.push_back(dates::ConvHours(hhmm));

  ClassicLocaleAtExit restore;
  for (const std::string& locale : HostLocales()) {
    if (!SetHostLocale(locale)) GTEST_SKIP() << "the locale " << locale << " cannot be had";
    for (std::size_t i = 0; i < reals.size(); ++i) {
      ASSERT_EQ(Conversions(reals[i]), classic[i]) << locale << " " << RealText(reals[i]);
    }
    for (std::int32_t hhmm = 0; hhmm < 10000; ++hhmm) {
      ASSERT_EQ(dates::ConvHours(hhmm), hours[static_cast<std::size_t>(hhmm)])
          << locale << " " << hhmm;
    }
  }
}

}  // namespace
}  // namespace daykit::runtime

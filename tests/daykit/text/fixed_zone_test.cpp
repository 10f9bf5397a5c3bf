// TZ read as a fixed zone (what the DLLs and daykit.exe take from TZ on Windows) agrees
// with the C library's own reading of the same TZ, summer and winter: the
// zone's name and its offset. Texts with a daylight part, or that the C
// library reads as a zone file with rules, are not fixed zones.
#include "runtime/values/fixed_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

namespace daykit::runtime {
namespace {

struct Reading {
  long offset;
  std::string name;
};

// The C library's local time under `tz` at noon UTC on 15 January and 15 July 2024.
std::pair<Reading, Reading> CLibraryReading(const std::string& tz) {
  setenv("TZ", tz.c_str(), 1);
  tzset();
  Reading readings[2];
  const std::time_t instants[2] = {1705320000, 1721044800};
  for (int i = 0; i < 2; ++i) {
    std::tm local{};
    localtime_r(&instants[i], &local);
    readings[i] = {local.tm_gmtoff, local.tm_zone != nullptr ? local.tm_zone : ""};
  }
  return {readings[0], readings[1]};
}

class FixedZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    had_tz_ = tz != nullptr;
    if (had_tz_) saved_ = tz;
  }
  void TearDown() override {
    if (had_tz_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // Whatever FixedZoneOf reads, the C library reads the same all year.
  void ExpectAgreement(const std::string& tz) {
    const std::optional<FixedZone> fixed = FixedZoneOf(tz);
    if (!fixed) return;
    const auto [winter, summer] = CLibraryReading(tz);
    for (const Reading& reading : {winter, summer}) {
      EXPECT_EQ(fixed->offset, reading.offset) << "TZ=" << tz;
      EXPECT_EQ(fixed->name, reading.name) << "TZ=" << tz;
    }
  }
  bool had_tz_ = false;
  std::string saved_;
};

TEST_F(FixedZoneTest, ReadsTheFixedFormsAndRefusesTheRest) {
  const struct {
    const char* tz;
    bool fixed;
  } rows[] = {
      {"", true},
      {"UTC", true},
      {"GMT", true},
      {":UTC", true},
      {"Etc/GMT", true},
      {"UTC0", true},
      {"JST-9", true},
      {"XYZ3:30", true},
      {"ABC+24", true},
      {"ABC-12:34:56", true},
      {"<+0530>-5:30", true},
      {"<-03>3", true},
      {"Europe/Berlin", false},  // a zone file with rules
      {"EST5EDT", false},        // a daylight part, rules by default
      {"CET-1CEST,M3.5.0,M10.5.0/3", false},
      {"AB5", false},  // a name of three letters or more
      {"ABC", false},  // a name alone
      {"ABC25", false},
      {"ABC5:60", false},
      {"<+05", false},
      {"ABC5x", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FixedZoneOf(row.tz).has_value(), row.fixed) << "TZ=" << row.tz;
    ExpectAgreement(row.tz);
  }
}

// Random texts of the forms around the fixed one: every one read agrees with
// the C library, and every well-formed one without a daylight part is read.
TEST_F(FixedZoneTest, RandomTextsAgreeWithTheCLibrary) {
  std::mt19937 random(20240105);
  const char* names[] = {"", "A", "AB", "ABC", "Longname", "<+05>", "<A1->", "<AB>", "<+0530>"};
  const char* signs[] = {"", "+", "-"};
  const char* tails[] = {"", "", "", "DST", "DST,M3.5.0,M10.5.0/3", "x", ":"};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 3000; ++i) {
    const std::string name = names[pick(9)];
    const int hours = pick(27), minutes = pick(64), seconds = pick(64);
    const int parts = pick(3);  // hours; hours:minutes; hours:minutes:seconds
    const std::string tail = tails[pick(7)];
    std::string tz = name;
    tz.append(signs[pick(3)]).append(std::to_string(hours));
    if (parts >= 1) tz.append(":").append(std::to_string(minutes));
    if (parts >= 2) tz.append(":").append(std::to_string(seconds));
    tz.append(tail);
    const bool well_formed = (name.size() >= 3 && (name[0] != '<' || name.size() >= 5)) &&
                             hours <= 24 && (parts < 1 || minutes <= 59) &&
                             (parts < 2 || seconds <= 59) && tail.empty();
    if (well_formed) {
      EXPECT_TRUE(FixedZoneOf(tz).has_value()) << "TZ=" << tz;
    }
    ExpectAgreement(tz);
  }
}

}  // namespace
}  // namespace daykit::runtime

// What every fuzz target shares: reading typed values off the input bytes, and
// a check that stops the run with a message when an invariant fails.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace daykit::fuzz {

// Prints what failed and aborts, so that libFuzzer (and a replay) reports the
// input as a crash.
[[noreturn]] inline void Fail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, what.c_str());
  std::abort();
}

#define FUZZ_REQUIRE(cond, what)                                   \
  do {                                                             \
    if (!(cond)) ::daykit::fuzz::Fail(__FILE__, __LINE__, (what)); \
  } while (0)

// Reads values from the front of the input; past its end every read gives 0.
struct ByteReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  bool Done() const { return at >= size; }

  std::uint8_t Byte() { return at < size ? data[at++] : 0; }

  // The next sizeof(T) bytes as the low bytes of a T (any byte order will do).
  template <typename T>
  T Raw() {
    static_assert(sizeof(T) <= sizeof(std::uint64_t));
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{Byte()} << (8 * i);
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  std::int32_t Int32() { return Raw<std::int32_t>(); }
  std::int16_t Int16() { return Raw<std::int16_t>(); }

  // Any double: half of the time its raw bits (NaN, infinities and subnormals
  // included), else a short decimal such as 7.5 or -0.001, which raw bits
  // seldom give.
  double Real() {
    const std::uint8_t kind = Byte();
    if (kind < 128) return Raw<double>();
    const double whole = static_cast<double>(Int32());
    return whole / std::pow(10.0, kind % 16);
  }

  // Up to max bytes, NULs included; the length comes first.
  std::string Text(std::size_t max) {
    std::size_t n = Byte() % (max + 1);
    std::string out;
    while (n-- > 0 && !Done()) out.push_back(static_cast<char>(Byte()));
    return out;
  }
};

// The bits of a double, so that -0.0 and 0.0 differ and NaN equals NaN.
inline bool SameReal(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

}  // namespace daykit::fuzz

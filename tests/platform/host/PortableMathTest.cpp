// The battle's own sine, cosine and arc tangents: correctly rounded, so every build gets the
// same bits, where the C libraries' float functions each round some arguments the other way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/host/PortableMath.h"

namespace {

// Results are compared as bits because == takes -0 and +0 for equal. memcpy reads the
// representation without breaking the aliasing rules.
std::uint32_t Bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The inverse of Bits, used to build floats from chosen sign, exponent and mantissa bits.
float FromBits(std::uint32_t u) {
  float f = 0;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

struct Case {
  const char* what;
  // A function rather than a value, so that the call happens inside the loop, under the trace that
  // names the row.
  std::function<float()> run;
  float exact;  // the exact value rounded to float (worked out to 300 bits)
};

// Arguments that glibc's or musl's float functions round the wrong way (found by sweeping both
// builds), the game's own half-angles among them.
TEST(PortableMathTest, RoundsCorrectlyWhereTheLibrariesDisagree) {
  using host::Asin;
  using host::Atan2;
  using host::Cos;
  using host::Sin;
  // Hexadecimal literals name each float exactly, with no decimal rounding on the way in:
  // 0x1.8p+19f is 1.5 * 2^19 = 786432.
  const Case cases[] = {
      {"sin, glibc off", [] { return Sin(0x1.bf73ecp+1f); }, -0x1.631976p-2f},
      {"sin, glibc off, negative", [] { return Sin(-0x1.6a7794p-3f); }, -0x1.6893e6p-3f},
      {"sin, both off", [] { return Sin(0x1.26451cp+1f); }, 0x1.7e25cp-1f},
      {"sin, both off, near 1", [] { return Sin(0x1.4f2672p+0f); }, 0x1.ee940cp-1f},
      {"sin, both off, negative", [] { return Sin(-0x1.0a5824p+1f); }, -0x1.bed73p-1f},
      {"cos, glibc off", [] { return Cos(0x1.ac0eap-1f); }, 0x1.573e9ep-1f},
      {"cos, glibc off, second quadrant", [] { return Cos(-0x1.242f2cp+1f); }, -0x1.4e793p-1f},
      {"cos, both off", [] { return Cos(-0x1.6b190cp+1f); }, -0x1.e862ecp-1f},
      {"cos, both off, fourth turn", [] { return Cos(-0x1.634796p+2f); }, 0x1.7cdda8p-1f},
      {"cos of a quaternion's half-angle, glibc off", [] { return Cos(-0x1.51e55p+2f); }, 0x1.1318f4p-1f},
      {"sin of a quaternion's half-angle, glibc off", [] { return Sin(-0x1.ae0c94p+1f); }, 0x1.bb44b6p-3f},
      {"atan2, both off", [] { return Atan2(-0x1.99b44cp-3f, -0x1.33ee14p-9f); }, -0x1.95214ep+0f},
      {"atan2, both off, third quadrant", [] { return Atan2(-0x1.779b1p-1f, -0x1.453d7p-9f); },
       -0x1.92fd62p+0f},
      {"atan2, both off, second quadrant", [] { return Atan2(0x1.8042bep-6f, -0x1.81d332p-8f); },
       0x1.d11564p+0f},
      {"asin, both off", [] { return Asin(-0x1.de6c4p-1f); }, -0x1.34e572p+0f},
      {"asin, musl off", [] { return Asin(-0x1.33ee14p-3f); }, -0x1.351a2ap-3f},
      {"asin, glibc off", [] { return Asin(0x1.2de1d2p-4f); }, 0x1.2e27f4p-4f},
      {"sin of the largest float: the long reduction", [] { return Sin(0x1.ff933cp+127f); }, -0x1.f3e2c6p-3f},
      {"cos just past the short reduction", [] { return Cos(0x1.8p+19f); }, -0x1.efbfe8p-1f},
      {"cos near a zero of a huge argument", [] { return Cos(0x1.2d97c8p+60f); }, 0x1.eb6bb2p-9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No tolerance: a result one unit off in the last place fails. EXPECT lets the remaining rows
    // run, so one run lists every miss.
    EXPECT_EQ(Bits(c.run()), Bits(c.exact)) << c.run() << " instead of " << c.exact;
  }
}

TEST(PortableMathTest, SignedZerosInfinitiesAndNaNsAsC) {
  using host::Atan2;
  const float inf = std::numeric_limits<float>::infinity();
  // Each is rounded once, from the double. The expected values below must be these floats to the
  // bit.
  const float pi = static_cast<float>(M_PI), half = static_cast<float>(M_PI / 2);
  // The signs of zeros and infinities pick the result: atan2(+0, -0) is pi, while atan2(-0, +0) is
  // -0. In the last row the ratio is 1e-60, far below the smallest float of about 1.4e-45, so the
  // result is +0.
  const Case cases[] = {
      {"sin -0", [] { return host::Sin(-0.0f); }, -0.0f},
      {"asin -0", [] { return host::Asin(-0.0f); }, -0.0f},
      {"asin 1", [] { return host::Asin(1); }, half},
      {"atan2(+0, -0)", [] { return Atan2(0.0f, -0.0f); }, pi},
      {"atan2(-0, -1)", [] { return Atan2(-0.0f, -1); }, -pi},
      {"atan2(-0, +0)", [] { return Atan2(-0.0f, 0.0f); }, -0.0f},
      {"atan2(2, 0)", [] { return Atan2(2, 0); }, half},
      {"atan2(-inf, -inf)", [&] { return Atan2(-inf, -inf); }, static_cast<float>(-3 * M_PI / 4)},
      {"atan2(1, -inf)", [&] { return Atan2(1, -inf); }, pi},
      {"atan2(-1, inf)", [&] { return Atan2(-1, inf); }, -0.0f},
      {"atan2(inf, 5)", [&] { return Atan2(inf, 5); }, half},
      {"atan2 of a ratio below float's range", [] { return Atan2(1e-30f, 1e30f); }, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Bits(c.run()), Bits(c.exact)) << c.run() << " instead of " << c.exact;
  }
  // Checked with isnan and not by bits, since a NaN may come with different sign and payload bits.
  for (float bad : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(host::Sin(bad))) << bad;
    EXPECT_TRUE(std::isnan(host::Cos(bad))) << bad;
  }
  // The literal becomes the next float above 1, which is 1 + 2^-23: the smallest step out of
  // arcsine's domain.
  EXPECT_TRUE(std::isnan(host::Asin(1.0000001f)));
  EXPECT_TRUE(std::isnan(Atan2(std::numeric_limits<float>::quiet_NaN(), 1)));
}

// Across magnitudes from 2^-9 to the largest floats: the double functions rounded to float,
// which are correctly rounded but for a chance of 2^-29 per argument.
TEST(PortableMathTest, AgreesWithTheDoubleFunctionsRoundedOnceAcrossMagnitudes) {
  int off = 0;
  for (std::uint32_t i = 0; i < (1u << 16); ++i) {
    // The product wraps modulo 2^32, and as the factor is odd, each i gives a different mix. The
    // arguments are the same on every run, so a failure can be repeated.
    const std::uint32_t mix = i * 2654435761u;
    // The mask keeps the sign and the 23 mantissa bits, and the exponent field is set apart from
    // them. It runs from 118 (2^-9) to 254 (2^127); 255 would make infinities and NaNs.
    const float x = FromBits((mix & 0x807fffffu) | ((118u + i % 137u) << 23));
    // Here the exponent field runs from 118 to 129, so y stays below 8 in size. It moves on once
    // every 137 steps, after x has gone through all its exponents, so all 137 * 12 = 1644 pairs of
    // exponents come up within the 65536 steps.
    const float y = FromBits(((mix * 7u) & 0x807fffffu) | ((118u + (i / 137u) % 12u) << 23));
    // Brings y into arcsine's domain: fmod is exact and keeps the sign, so 5.75 gives 0.75 and
    // -5.75 gives -0.75.
    const float unit = std::fmod(y, 1.0f);
    const double X = x, Y = y;
    // The double result is rounded to float just once, by the cast. Each comparison adds 0 or 1 to
    // off.
    off += host::Sin(x) != static_cast<float>(std::sin(X));
    off += host::Cos(x) != static_cast<float>(std::cos(X));
    off += host::Atan2(y, x) != static_cast<float>(std::atan2(Y, X));
    off += host::Asin(unit) != static_cast<float>(std::asin(static_cast<double>(unit)));
    // Stops at the first bad pair and prints all four results, as a wrong function could otherwise
    // report thousands of times.
    if (off > 0) {
      ADD_FAILURE() << "x " << x << " y " << y << ": sin " << host::Sin(x) << ", cos " << host::Cos(x)
                    << ", atan2 " << host::Atan2(y, x) << ", asin " << host::Asin(unit);
      return;
    }
  }
}

}  // namespace

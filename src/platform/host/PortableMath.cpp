#include "platform/host/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Only operations IEEE 754 defines exactly appear below (+ - * / sqrt, and floor, nearbyint,
// ldexp, fabs, copysign, which are exact): the same bits on every conforming build.
namespace host {
namespace {

constexpr double PI = 0x1.921fb54442d18p+1;
constexpr double PI_LO = 0x1.1a62633145c07p-53;  // pi - PI
constexpr double PIO2 = 0x1.921fb54442d18p+0;
constexpr double PIO2_LO = 0x1.1a62633145c07p-54;
constexpr double INV_PIO2 = 0x1.45f306dc9c883p-1;
// pi/2 in parts of 33, 33 and 53 bits: k * part is exact for |k| < 2^20.
constexpr double PIO2_1 = 0x1.921fb544p+0;
constexpr double PIO2_2 = 0x1.0b4611a6p-34;
constexpr double PIO2_3 = 0x1.3198a2e037073p-69;
constexpr double CODY_WAITE_LIMIT = 0x1p19;
// The fraction of 2/pi in 24-bit pieces, for arguments too large for the parts above.
constexpr double TWO_OVER_PI[] = {0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62,
                                  0x95993C, 0x439041, 0xFE5163, 0xABDEBB, 0xC561B7, 0x246E3A};
constexpr int TWO_OVER_PI_PIECES = sizeof(TWO_OVER_PI) / sizeof(TWO_OVER_PI[0]);

// atan(k/8), k = 0..8, correctly rounded.
constexpr double ATAN_EIGHTHS[] = {0.0,
                                   0x1.fd5ba9aac2f6ep-4,
                                   0x1.f5b75f92c80ddp-3,
                                   0x1.6f61941e4def1p-2,
                                   0x1.dac670561bb4fp-2,
                                   0x1.1e00babdefeb4p-1,
                                   0x1.4978fa3269ee1p-1,
                                   0x1.700a7c5784634p-1,
                                   0x1.921fb54442d18p-1};

// Taylor series: on |r| <= 0.8 the first left out term is below 2^-60 of the result.
double SinKernel(double r) {
  const double r2 = r * r;
  double p = 0x1.952c77030ad4ap-49;
  p = p * r2 - 0x1.ae7f3e733b81fp-41;
  p = p * r2 + 0x1.6124613a86d09p-33;
  p = p * r2 - 0x1.ae64567f544e4p-26;
  p = p * r2 + 0x1.71de3a556c734p-19;
  p = p * r2 - 0x1.a01a01a01a01ap-13;
  p = p * r2 + 0x1.1111111111111p-7;
  p = p * r2 - 0x1.5555555555555p-3;
  return r + r * (r2 * p);
}

double CosKernel(double r) {
  const double r2 = r * r;
  double p = -0x1.6827863b97d97p-53;
  p = p * r2 + 0x1.ae7f3e733b81fp-45;
  p = p * r2 - 0x1.93974a8c07c9dp-37;
  p = p * r2 + 0x1.1eed8eff8d898p-29;
  p = p * r2 - 0x1.27e4fb7789f5cp-22;
  p = p * r2 + 0x1.a01a01a01a01ap-16;
  p = p * r2 - 0x1.6c16c16c16c17p-10;
  p = p * r2 + 0x1.5555555555555p-5;
  p = p * r2 - 0.5;
  return 1 + r2 * p;
}

struct Reduced {
  double r;      // |r| <= about pi/4
  int quadrant;  // x = (4n + quadrant) * pi/2 + r
};

// hi + lo = a + b exactly.
void TwoSum(double a, double b, double& hi, double& lo) {
  hi = a + b;
  const double bb = hi - a;
  lo = (a - (hi - bb)) + (b - bb);
}

// For a finite x >= 0.
Reduced Reduce(float x) {
  const double d = x;
  if (d < 0.78) return {d, 0};
  if (d < CODY_WAITE_LIMIT) {
    const double k = std::nearbyint(d * INV_PIO2);
    double r = d - k * PIO2_1;  // exact
    r -= k * PIO2_2;
    r -= k * PIO2_3;
    return {r, static_cast<int>(static_cast<std::int64_t>(k) & 3)};
  }
  // x = m * 2^e; x * 2/pi = sum of m * piece_j * 2^(e - 24(j + 1)), each product exact. Pieces
  // whose lowest bit weighs 4 or more add whole turns and are left out; the rest are summed
  // modulo 4 in two doubles.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const double m = static_cast<double>((bits & 0x7fffffu) | 0x800000u);
  const int e = static_cast<int>((bits >> 23) & 0xffu) - 127 - 23;
  int first = 0;
  while (e - 24 * (first + 1) >= 2) ++first;
  double hi = 0, lo = 0;
  for (int j = first; j < first + 6 && j < TWO_OVER_PI_PIECES; ++j) {
    double t = std::ldexp(m * TWO_OVER_PI[j], e - 24 * (j + 1));
    t -= 4 * std::floor(t / 4);
    double err = 0;
    TwoSum(hi, t, hi, err);
    lo += err;
  }
  hi -= 4 * std::floor(hi / 4);
  const double k = std::nearbyint(hi);
  const double f = (hi - k) + lo;
  return {f * PIO2 + f * PIO2_LO, static_cast<int>(k) & 3};
}

// atan(t) for 0 <= t <= 1: atan(c) + atan((t - c) / (1 + t c)) with c the nearest eighth, so the
// series runs on |u| <= 1/16.
double AtanUnit(double t) {
  const double k = std::nearbyint(t * 8);
  const double c = k / 8;
  const double u = (t - c) / (1 + t * c);
  const double u2 = u * u;
  double p = -0x1.1111111111111p-4;
  p = p * u2 + 0x1.3b13b13b13b14p-4;
  p = p * u2 - 0x1.745d1745d1746p-4;
  p = p * u2 + 0x1.c71c71c71c71cp-4;
  p = p * u2 - 0x1.2492492492492p-3;
  p = p * u2 + 0x1.999999999999ap-3;
  p = p * u2 - 0x1.5555555555555p-2;
  return ATAN_EIGHTHS[static_cast<int>(k)] + (u + u * (u2 * p));
}

// atan(t) for t >= 0, infinity included.
double Atan(double t) {
  if (t <= 1) return AtanUnit(t);
  return (PIO2 - AtanUnit(1 / t)) + PIO2_LO;
}

}  // namespace

float Sin(float radians) {
  if (!std::isfinite(radians)) return radians - radians;  // NaN
  const Reduced red = Reduce(std::fabs(radians));
  double v = (red.quadrant & 1) ? CosKernel(red.r) : SinKernel(red.r);
  if (red.quadrant & 2) v = -v;
  return static_cast<float>(std::signbit(radians) ? -v : v);
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return radians - radians;
  const Reduced red = Reduce(std::fabs(radians));
  double v = (red.quadrant & 1) ? -SinKernel(red.r) : CosKernel(red.r);
  if (red.quadrant & 2) v = -v;
  return static_cast<float>(v);
}

float Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double a = 0;
  if (y == 0) {
    a = std::signbit(x) ? PI : 0;  // -0 and negative x look back along the axis
  } else if (x == 0) {
    a = PIO2;
  } else if (std::isinf(x)) {
    a = std::isinf(y) ? (x > 0 ? PIO2 / 2 : 3 * PIO2 / 2) : (x > 0 ? 0 : PI);
  } else if (std::isinf(y)) {
    a = PIO2;
  } else {
    a = Atan(std::fabs(static_cast<double>(y)) / std::fabs(static_cast<double>(x)));
    if (x < 0) a = (PI - a) + PI_LO;
  }
  return static_cast<float>(std::copysign(a, static_cast<double>(y)));
}

float Asin(float x) {
  if (std::isnan(x)) return x;
  const double d = std::fabs(static_cast<double>(x));
  if (d > 1) return std::numeric_limits<float>::quiet_NaN();
  const double s = std::sqrt((1 - d) * (1 + d));  // the product is exact for a float d
  const double a = s == 0 ? PIO2 : Atan(d / s);
  return static_cast<float>(std::copysign(a, static_cast<double>(x)));
}

}  // namespace host

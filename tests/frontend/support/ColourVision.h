// How colours look to players with the common colour blindnesses, and how far apart two colours
// are as a person sees them. Deficiencies are simulated by Machado, Oliveira and Fernandes (2009)
// at severity 1 (the full dichromacy), on linear sRGB; distances are CIEDE2000 in CIELAB (D65).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "frontend/window/Offscreen.h"

namespace frontendtest {

struct Lab {
  double L, a, b;
};

struct Deficiency {
  const char* name;
  std::array<std::array<double, 3>, 3> m;  // on linear sRGB
};

inline constexpr Deficiency kNormalVision{"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
inline constexpr Deficiency kProtanopia{
    "protanopia",
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}};
inline constexpr Deficiency kDeuteranopia{
    "deuteranopia",
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}};
inline constexpr Deficiency kTritanopia{
    "tritanopia",
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}};

inline double LinearFromSrgb(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double SrgbFromLinear(double c) {
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// An sRGB colour (components 0 to 1) as seen with `d`, in linear sRGB.
inline std::array<double, 3> SeenLinear(const Deficiency& d, std::array<double, 3> srgb) {
  std::array<double, 3> lin{}, seen{};
  for (int i = 0; i < 3; ++i) lin[i] = LinearFromSrgb(srgb[i]);
  for (int r = 0; r < 3; ++r)
    seen[r] = std::clamp(d.m[r][0] * lin[0] + d.m[r][1] * lin[1] + d.m[r][2] * lin[2], 0.0, 1.0);
  return seen;
}

// A pixel as seen with `d`, back in sRGB: for pictures of what such a player sees.
inline frontend::Rgb SeenAsRgb(const Deficiency& d, frontend::Rgb px) {
  const auto seen = SeenLinear(d, {px.r / 255.0, px.g / 255.0, px.b / 255.0});
  auto byte = [](double c) { return static_cast<std::uint8_t>(std::lround(SrgbFromLinear(c) * 255)); };
  return {byte(seen[0]), byte(seen[1]), byte(seen[2])};
}

// An sRGB colour (components 0 to 1) as seen with `d`, in CIELAB.
inline Lab SeenAs(const Deficiency& d, std::array<double, 3> srgb) {
  const std::array<double, 3> seen = SeenLinear(d, srgb);
  const double X = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
  const double Y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
  const double Z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline Lab SeenAs(const Deficiency& d, frontend::Rgb px) {
  return SeenAs(d, std::array<double, 3>{px.r / 255.0, px.g / 255.0, px.b / 255.0});
}

// CIEDE2000 colour difference (Sharma, Wu and Dalal 2005).
inline double DeltaE2000(Lab p, Lab q) {
  constexpr double kPi = 3.14159265358979323846;
  auto rad = [&](double deg) { return deg * kPi / 180; };
  auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
  const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
  const double g = 0.5 * (1 - std::sqrt(pow7(cBar) / (pow7(cBar) + pow7(25.0))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  auto hue = [&](double a, double b) {
    if (a == 0 && b == 0) return 0.0;
    double h = std::atan2(b, a) * 180 / kPi;
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(a1, p.b), h2 = hue(a2, q.b);
  const double dL = q.L - p.L, dC = c2 - c1;
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
  const double lBar = (p.L + q.L) / 2, cBarP = (c1 + c2) / 2;
  double hBar = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::fabs(h1 - h2) <= 180)
      hBar = (h1 + h2) / 2;
    else
      hBar = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(hBar - 30)) + 0.24 * std::cos(rad(2 * hBar)) +
                   0.32 * std::cos(rad(3 * hBar + 6)) - 0.20 * std::cos(rad(4 * hBar - 63));
  const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
  const double rC = 2 * std::sqrt(pow7(cBarP) / (pow7(cBarP) + pow7(25.0)));
  const double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
  const double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
  const double rT = -std::sin(rad(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace frontendtest

#include "platform/host/ArithmeticFingerprint.h"

#include <fmt/core.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/host/PortableMath.h"

namespace host {
namespace {

// FNV-1a over the bits of each result.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void Add(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
};

// Arguments come through volatile reads, so each result is computed here, by this build, and
// not folded by the compiler.
float Read(const volatile float& v) {
  return v;
}

std::string Measure() {
  std::string model = std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559
                          ? "ieee754"
                          : "non-ieee754";
  model += fmt::format(" eval{}", static_cast<int>(FLT_EVAL_METHOD));
  const std::uint16_t one = 1;
  unsigned char low = 0;
  std::memcpy(&low, &one, 1);
  model += low ? " le" : " be";
  volatile float smallest = std::numeric_limits<float>::min(), half = 0.5f;
  model += Read(smallest) * Read(half) != 0 ? " subnormals" : " flush-to-zero";
  // (1 + 2^-12)^2 rounds to 1 + 2^-11 as a float; fused with the add, 2^-24 is left.
  volatile float a = 1 + 0x1p-12f, c = -(1 + 0x1p-11f);
  model += Read(a) * Read(a) + Read(c) == 0 ? " unfused" : " fused";

  Hash hash;
  volatile float degree = 0.017453292f;  // the game's degrees to radians
  for (int k = -48; k <= 48; ++k) {
    const float angle = static_cast<float>(k) * 7.5f * Read(degree);
    hash.Add(Sin(angle));
    hash.Add(Cos(angle));
    hash.Add(Asin(static_cast<float>(k) / 48));
  }
  // Large arguments take the long reduction.
  volatile float big = 0x1.8p19f;
  for (int k = 1; k <= 24; ++k) {
    const float x = Read(big) * static_cast<float>(k * k);
    hash.Add(Sin(x));
    hash.Add(Cos(x));
  }
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x) hash.Add(Atan2(static_cast<float>(y) * 0.7f, static_cast<float>(x) * 1.3f));
  // The basic operations the battle rests on, where a build may round differently.
  volatile float third = 1.0f / 3, ten = 10;
  hash.Add(std::sqrt(Read(ten)));
  hash.Add(Read(third) * Read(ten) - 1);
  hash.Add(static_cast<float>(static_cast<double>(Read(third)) / 7));
  return model + fmt::format(" functions {:016x}", hash.h);
}

}  // namespace

const std::string& ArithmeticFingerprint() {
  static const std::string fingerprint = Measure();
  return fingerprint;
}

}  // namespace host

// The generator's one source of chance: a 64-bit Mersenne twister whose raw outputs alone are
// used (no std:: distribution, whose results differ between standard libraries), seeded from
// the options so the same request gives the same level.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace tools::generate {

class GenRandom {
 public:
  explicit GenRandom(std::uint64_t seed) : rng_(seed) {}

  // 0 to n - 1; n ≥ 1. The modulo's bias is below 1e-17 for the small n asked here.
  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  // lo to hi, both included.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // [0, 1) from the top 53 bits.
  double Unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(double p) { return Unit() < p; }

  template <class T>
  void Shuffle(T& items) {
    for (size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  std::mt19937_64 rng_;
};

// FNV-1a over `text`, then mixed: a seed from the canonical text of the options.
inline std::uint64_t SeedOf(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

}  // namespace tools::generate

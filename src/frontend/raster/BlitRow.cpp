#include "frontend/raster/BlitRow.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace frontend {
namespace {

// Over what is there in steps of 1/256: (d (256 - a) + s a) / 256 in every channel, the alpha
// going toward 255 (an opaque pixel stays opaque), or 0 where the surface keeps none.
uint32_t Blend(uint32_t d, uint32_t s, uint32_t alpha, bool hasAlpha) {
  s |= 0xff000000u;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= ((((d >> shift) & 255) * (256 - alpha) + ((s >> shift) & 255) * alpha) >> 8) << shift;
  return hasAlpha ? out : out & 0xffffff;
}

// Over what is there in exact steps of 1/255, each term rounded down on its own, as SDL does.
uint32_t BlendExact(uint32_t d, uint32_t s, uint32_t alpha, bool hasAlpha) {
  const uint32_t keep = 255 - alpha;
  uint32_t r = ((s >> 16) & 255) * alpha / 255 + keep * ((d >> 16) & 255) / 255;
  uint32_t g = ((s >> 8) & 255) * alpha / 255 + keep * ((d >> 8) & 255) / 255;
  uint32_t b = (s & 255) * alpha / 255 + keep * (d & 255) / 255;
  uint32_t a = hasAlpha ? alpha + keep * (d >> 24) / 255 : 0;
  return a << 24 | r << 16 | g << 8 | b;
}

uint32_t SwapRedBlue(uint32_t s) {
  return (s & 0xff00ff00u) | ((s >> 16) & 255) | ((s & 255) << 16);
}

// One pixel; `tinted` picks the exact steps.
void BlendPixel(uint32_t s, uint32_t& out, BlitTint t, BlitTarget target, bool tinted) {
  uint32_t a = s >> 24;
  if (a == 0) return;
  if (tinted) {
    a = a * t.a / 255;
    if (a == 0) return;
    s = ((s >> 16) & 255) * t.r / 255 << 16 | ((s >> 8) & 255) * t.g / 255 << 8 | (s & 255) * t.b / 255;
  }
  if (target.redLow) s = SwapRedBlue(s);
  if (a == 255) {
    out = (target.hasAlpha ? 0xff000000u : 0) | (s & 0xffffff);
    return;
  }
  out = tinted ? BlendExact(out, s, a, target.hasAlpha) : Blend(out, s, a, target.hasAlpha);
}

#if defined(__SSE2__)
// x / 255 rounded down, exact for every product of two bytes.
__m128i Div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

__m128i SwapRedBlue(__m128i p) {
  const __m128i rbMask = _mm_set1_epi32(0x00ff00ff);
  const __m128i rb = _mm_and_si128(p, rbMask);
  return _mm_or_si128(_mm_andnot_si128(rbMask, p),
                      _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
}

// Each pixel's alpha (the top byte) compared with `value`, as a 16-bit movemask of whole pixels.
int AlphaIs(__m128i pixels, int value) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(pixels, 24), _mm_set1_epi32(value)));
}

// Plain pixels on a surface with blue low, four at a time: (d (256 - a) + s a) / 256 with the
// alpha going toward 255, as Blend does it.
int PlainWide(const uint32_t* in, uint32_t* out, int n, bool hasAlpha) {
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i full = _mm_set1_epi16(256);
  const __m128i colourBits = _mm_set1_epi32(hasAlpha ? -1 : 0xffffff);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (AlphaIs(src, 0) == 0xffff) continue;
    const int opaqueLanes = AlphaIs(src, 255);
    if (opaqueLanes == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(src, colourBits));
      continue;
    }
    const __m128i alpha = _mm_srli_epi32(src, 24);
    const __m128i a16 = _mm_packs_epi32(alpha, alpha);
    const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i s = _mm_or_si128(src, opaque);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLo));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHi));
    __m128i mixed = _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
    const __m128i isOpaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    mixed = _mm_and_si128(colourBits,
                          _mm_or_si128(_mm_and_si128(isOpaque, src), _mm_andnot_si128(isOpaque, mixed)));
    // No alpha kept: clear pixels leave the byte as it was.
    if (!hasAlpha)
      mixed =
          _mm_or_si128(mixed, _mm_andnot_si128(colourBits, _mm_and_si128(d, _mm_cmpeq_epi32(alpha, zero))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
  }
  return i;
}

// Tinted pixels four at a time, in exact steps of 1/255: the tint first (each channel times its
// factor over 255), then s a / 255 + d (255 - a) / 255 per channel, as BlendExact.
int TintedWide(const uint32_t* in, uint32_t* out, int n, BlitTint t, BlitTarget target) {
  const __m128i zero = _mm_setzero_si128();
  // Lanes in the surface's byte order: blue (or red) low, alpha high.
  const short low = target.redLow ? t.r : t.b, high = target.redLow ? t.b : t.r;
  const __m128i tint = _mm_set_epi16(t.a, high, t.g, low, t.a, high, t.g, low);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i top = _mm_set1_epi16(255);
  const __m128i colourBits = _mm_set1_epi32(0xffffff);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (AlphaIs(src, 0) == 0xffff) continue;
    if (target.redLow) src = SwapRedBlue(src);
    const __m128i sLo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), tint));
    const __m128i sHi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), tint));
    const __m128i tinted = _mm_packus_epi16(sLo, sHi);
    const int transparent = AlphaIs(tinted, 0);
    if (transparent == 0xffff) continue;
    if (AlphaIs(tinted, 255) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       target.hasAlpha ? tinted : _mm_and_si128(tinted, colourBits));
      continue;
    }
    const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xff), 0xff);
    const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xff), 0xff);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    // The alpha lane takes 255 × a / 255 = a from the source side.
    const __m128i lo =
        _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_or_si128(sLo, alphaLanes), aLo)),
                      Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(top, aLo))));
    const __m128i hi =
        _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_or_si128(sHi, alphaLanes), aHi)),
                      Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(top, aHi))));
    __m128i mixed = _mm_packus_epi16(lo, hi);
    if (!target.hasAlpha) {
      // No alpha kept: written pixels get 0 there, untouched ones keep theirs.
      const __m128i untouched = _mm_cmpeq_epi32(_mm_srli_epi32(tinted, 24), zero);
      mixed = _mm_or_si128(_mm_and_si128(mixed, colourBits),
                           _mm_and_si128(untouched, _mm_andnot_si128(colourBits, d)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
  }
  return i;
}
#endif

}  // namespace

void BlitRow(const uint32_t* in, uint32_t* out, int n, BlitTint tint, BlitTarget target) {
  const bool tinted = !tint.Plain();
  int i = 0;
#if defined(__SSE2__)
  if (tinted)
    i = TintedWide(in, out, n, tint, target);
  else if (!target.redLow)
    i = PlainWide(in, out, n, target.hasAlpha);
#endif
  for (; i < n; ++i) BlendPixel(in[i], out[i], tint, target, tinted);
}

}  // namespace frontend

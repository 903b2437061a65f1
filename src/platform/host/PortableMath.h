// Sine, cosine and arc tangents that give the same bits in every build. The C libraries do not:
// glibc's and musl's (the web build's) sinf, cosf, atan2f and asinf each differ by an ulp on a
// share of arguments, and the battle's positions, facings and tile lookups are made from them.
// These are evaluated in double from + - * / and sqrt alone, which IEEE 754 rounds alike
// everywhere, and rounded to float once: correctly rounded but where the exact value lies
// within about 2^-50 of a midpoint between two floats. They need strict evaluation: no fused
// multiply-add contraction and no excess precision (the build passes -ffp-contract=off).
#pragma once

namespace host {

float Sin(float radians);
float Cos(float radians);
// The angle of (x, y) in radians, -pi to pi, with C's signed zeros and infinities.
float Atan2(float y, float x);
// NaN outside [-1, 1].
float Asin(float x);

}  // namespace host

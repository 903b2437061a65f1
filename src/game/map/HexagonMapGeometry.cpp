// The pure geometry of the grid: column index ↔ ring coordinate ↔ position. Single precision
// throughout; the roundings are what makes index → position → index come back for rings 0 to 19.
#include <cmath>

#include "game/map/HexagonMap.h"
#include "platform/host/PortableMath.h"

namespace game {
namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;

// Nearest whole number, halves to the even neighbour. A map without a tile size divides by zero
// on the way here; such a point reads as the centre instead of an undefined conversion.
int RoundHalfEven(float v) {
  if (!std::isfinite(v)) return 0;
  float whole = std::floor(v);
  float rest = v - whole;
  if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
  return static_cast<int>(whole);
}

// The sum of the sizes of rings 0 to ring − 1.
int FirstIndexOfRing(int ring) {
  return ring <= 0 ? 0 : 1 + 3 * ring * (ring - 1);
}

}  // namespace

int HexagonMap::GetNumTileAtRange(int range) {
  return range == 0 ? 1 : range * 6;
}

HexagonalTile HexagonMap::GetTileByIndex(int index) {
  int first = 0;
  for (int ring = 0; ring < RING_WALK; ++ring) {
    int size = GetNumTileAtRange(ring);
    if (index >= first && index < first + size) return {ring, index - first};
    first += size;
  }
  return {};
}

host::Vec3 HexagonMap::GetPositionByAngle(float angle, float range) const {
  float radians = angle * DEG_TO_RAD;
  return host::Vec3{host::Cos(radians), 0, host::Sin(radians)} * tileSize * range;
}

host::Vec3 HexagonMap::GetTilePosition(HexagonalTile tile) const {
  if (tile.range == 0) return {};
  int side = tile.index / tile.range;
  auto range = static_cast<float>(tile.range);
  host::Vec3 a = GetPositionByAngle(static_cast<float>(side * 60), range);
  host::Vec3 b = GetPositionByAngle(static_cast<float>((side + 1) * 60), range);
  return host::Lerp(a, b, static_cast<float>(tile.index - tile.range * side) / range);
}

int HexagonMap::GetTileIndexByPosition(host::Vec3 pos) const {
  return TileIndexByPosition(pos, false);
}

int HexagonMap::TileIndexByPosition(host::Vec3 pos, bool farther) const {
  host::Vec3 flat{pos.x, 0, pos.z};
  if (flat.SqrLength() < 1e-10f) return 0;

  float angle = host::Atan2(flat.z, flat.x) * RAD_TO_DEG;
  if (angle < 0) angle += 360;
  float sector = angle / 60;
  float firstCorner = std::floor(sector) * 60;
  float secondCorner = std::ceil(sector) * 60;
  if (firstCorner == secondCorner) secondCorner = firstCorner + 60;

  // The line through the point parallel to this sector's ring edges meets the ray toward the
  // corner at r·tileSize when the point lies on ring r.
  host::Vec3 a = GetPositionByAngle(firstCorner, SEARCH_RING);
  host::Vec3 b = GetPositionByAngle(secondCorner, SEARCH_RING);
  host::Vec3 edge = a - b;
  host::Vec3 meet{};
  // Past that ring's reach, `farther` runs the same search again over rings twice as far;
  // within it the answer stays that of the first.
  if (!LineIntersection(flat + edge, flat - edge, host::Vec3{}, a, meet) && farther) {
    a = GetPositionByAngle(firstCorner, 2 * SEARCH_RING);
    edge = a - GetPositionByAngle(secondCorner, 2 * SEARCH_RING);
    LineIntersection(flat + edge, flat - edge, host::Vec3{}, a, meet);
  }
  int ring = RoundHalfEven(meet.Length() / tileSize);

  host::Vec3 c = GetPositionByAngle(firstCorner, static_cast<float>(ring));
  host::Vec3 d = GetPositionByAngle(secondCorner, static_cast<float>(ring));
  float edgeLength = host::Distance(c, d);
  float along = edgeLength > 0.1f ? host::Distance(flat, c) / edgeLength : 0.0f;

  int cell = ring * static_cast<int>(std::floor(sector)) + RoundHalfEven(along * static_cast<float>(ring));
  // The +x axis seen from the last sector comes back to cell 0.
  if (cell >= GetNumTileAtRange(ring)) cell -= GetNumTileAtRange(ring);
  return cell + FirstIndexOfRing(ring);
}

bool HexagonMap::LineIntersection(host::Vec3 p1, host::Vec3 p2, host::Vec3 p3, host::Vec3 p4,
                                  host::Vec3& intersection) {
  // Bounding boxes first, per axis.
  float ax = p2.x - p1.x, bx = p3.x - p4.x;
  float lo = ax < 0 ? p2.x : p1.x, hi = ax < 0 ? p1.x : p2.x;
  if (bx > 0) {
    if (hi < p4.x || p3.x < lo) return false;
  } else if (hi < p3.x || p4.x < lo) {
    return false;
  }
  float az = p2.z - p1.z, bz = p3.z - p4.z;
  lo = az < 0 ? p2.z : p1.z;
  hi = az < 0 ? p1.z : p2.z;
  if (bz > 0) {
    if (hi < p4.z || p3.z < lo) return false;
  } else if (hi < p3.z || p4.z < lo) {
    return false;
  }

  float cx = p1.x - p3.x, cz = p1.z - p3.z;
  float d = bz * cx - bx * cz;  // along the first segment, times f
  float f = az * bx - ax * bz;
  if (f > 0) {
    if (d < 0 || d > f) return false;
  } else if (d > 0 || d < f) {
    return false;
  }
  if (f == 0) return false;     // parallel
  float e = ax * cz - az * cx;  // along the second segment, times f
  if (f > 0) {
    if (e < 0 || e > f) return false;
  } else if (e > 0 || e < f) {
    return false;
  }

  intersection.x = p1.x + ax * d / f;
  intersection.z = p1.z + az * d / f;
  intersection.y = p1.y;
  return true;
}

}  // namespace game

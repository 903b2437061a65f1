#include "game/levels/CameraFraming.h"

#include "platform/host/Camera.h"

namespace game {

float NarrowWindowZoom(const host::ScreenSize& screen) {
  // About the width of a field over the height of the view the designer frames it in.
  constexpr float kFieldAspect = 1.07f;
  if (screen.width <= 0 || screen.height <= 0) return 1;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  return aspect < kFieldAspect ? kFieldAspect / aspect : 1;
}

void PlaceBattleCamera(host::SceneObject& camera, const CameraValues& values, int rings, float tileSize) {
  host::Quat rotation = host::Quat::Euler(values.pitch, values.yaw, 0);
  host::Vec3 target{values.target.x, 0, values.target.y};
  camera.SetRotation(rotation);
  camera.SetPosition(target - camera.Forward() * 40.0f);
  if (auto* cam = camera.GetComponent<host::Camera>())
    cam->orthographicSize =
        values.size > 0 ? values.size : (static_cast<float>(rings) * 0.85f + 0.9f) * tileSize;
}

}  // namespace game

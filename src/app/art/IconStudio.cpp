/*
 * Takes a portrait of one scene object by isolating it on a layer of its own, photographing it and
 * turning the shots into a picture with transparency. Portrait leads: StudioSetup changes the
 * runtime and restores it on leaving, Aim and Shoot find the subject's bounds, and a second,
 * fitted shot goes through OutlineMask and Reduce. The work is done at a multiple of the final
 * size, and only Reduce brings it down. An empty picture is returned when no canvas or no subject
 * pixel is to be had.
 */
#include "app/art/IconStudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frontend/window/Offscreen.h"
#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"

namespace app {
namespace {

using frontend::Image;
using frontend::OffscreenCanvas;
using frontend::Rgb;
using frontend::RgbaImage;
using host::Vec3;

// A layer nothing in the game uses: the subject is moved onto it while it is drawn.
constexpr int kStudioLayer = 30;

// Square, with `colour` and `solid` in row order. A size of 0 means that no canvas could be made.
struct Silhouette {
  int size = 0;
  std::vector<Rgb> colour;
  std::vector<uint8_t> solid;  // 1 where the subject was drawn

  bool Solid(int x, int y) const {
    // Anything outside the picture counts as not solid, so callers may ask about neighbours
    // without checking bounds, and a subject pixel on the border counts as an edge.
    return x >= 0 && y >= 0 && x < size && y < size && solid[static_cast<size_t>(y * size + x)] != 0;
  }
};

struct Box {
  int x0, y0, x1, y1;  // inclusive pixel bounds
  bool empty;
};

Box Bounds(const Silhouette& s) {
  // Starts inside out, so the first solid pixel sets all four bounds; `empty` must be checked
  // before they are used.
  Box b{s.size, s.size, -1, -1, true};
  for (int y = 0; y < s.size; ++y)
    for (int x = 0; x < s.size; ++x)
      if (s.Solid(x, y)) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
        b.empty = false;
      }
  return b;
}

// What the subject covers: drawn once over black and once over the sky; where both agree the
// subject was painted (its faces are opaque), everywhere else the background shows.
Silhouette Shoot(host::Runtime& runtime, host::Camera& camera, int size) {
  Silhouette s;
  OffscreenCanvas canvas(size, size);
  if (!canvas.Ok()) return s;
  // The two renders must differ in nothing but the background, so the runtime is not stepped
  // between them.
  camera.clearBackground = false;
  canvas.Render(runtime);
  Image overBlack = canvas.Pixels();
  camera.clearBackground = true;
  canvas.Render(runtime);
  Image overSky = canvas.Pixels();
  s.size = size;
  // Colour comes from the black shot. Where `solid` is 0 it holds only background and must not be
  // used.
  s.colour = std::move(overBlack.pixels);
  s.solid.resize(s.colour.size());
  for (size_t i = 0; i < s.colour.size(); ++i) s.solid[i] = s.colour[i] == overSky.pixels[i] ? 1 : 0;
  return s;
}

// Restores what the portrait changed in the runtime, however it ends.
class StudioSetup {
 public:
  StudioSetup(host::Runtime& runtime, host::SceneObject& subject) : runtime_(runtime) {
    // Runs before the studio camera is created, so that one is neither silenced nor listed. A mask
    // of 0 makes the other cameras draw no layer.
    for (host::Camera* c : runtime.Cameras()) {
      others_.push_back({c, c->cullingMask, c->clearBackground});
      c->cullingMask = 0;
      c->clearBackground = false;
    }
    fog_ = runtime.Settings().fog;
    // Fog would tint the subject by its distance from the camera.
    runtime.Settings().fog = false;
    MoveToStudio(subject);
    camera_ = runtime.CreateObject("IconStudioCamera");
    camera_->SetLayer(kStudioLayer);
    auto& cam = camera_->AddComponent<host::Camera>();
    cam.cullingMask = host::Layers::Mask(kStudioLayer);
    cam.background = host::Color::White();
  }
  ~StudioSetup() {
    // The null tests here and below skip objects that are gone by now. The cameras in `others_`
    // are plain pointers without such a test, so they must outlive this object.
    if (camera_) runtime_.DestroyImmediate(*camera_);
    for (auto& [object, layer] : layers_)
      if (object) object->SetLayer(layer);
    for (const Other& o : others_) {
      o.camera->cullingMask = o.mask;
      o.camera->clearBackground = o.clear;
    }
    runtime_.Settings().fog = fog_;
  }
  StudioSetup(const StudioSetup&) = delete;
  StudioSetup& operator=(const StudioSetup&) = delete;

  host::Camera& Camera() { return *camera_->GetComponent<host::Camera>(); }
  host::SceneObject& CameraObject() { return *camera_; }

 private:
  void MoveToStudio(host::SceneObject& o) {
    // The old layer is noted for each object before it is changed, since children may be on other
    // layers than their parent.
    layers_.emplace_back(host::Ref<host::SceneObject>(&o), o.Layer());
    o.SetLayer(kStudioLayer);
    for (int i = 0; i < o.ChildCount(); ++i) MoveToStudio(*o.Child(i));
  }

  struct Other {
    host::Camera* camera;
    uint32_t mask;
    bool clear;
  };
  host::Runtime& runtime_;
  std::vector<Other> others_;
  std::vector<std::pair<host::Ref<host::SceneObject>, int>> layers_;
  host::Ref<host::SceneObject> camera_;
  bool fog_ = false;
};

void Aim(host::SceneObject& camera, const PortraitView& view, Vec3 centre) {
  host::Quat q = host::Quat::Euler(view.pitch, view.yaw, 0);
  camera.SetRotation(q);
  // Backs off 40 units against the view direction, so `centre` lands in the middle of the picture.
  // The view is orthographic: the distance does not change the subject's size.
  camera.SetPosition(centre - (q * Vec3::Forward()) * 40.0f);
}

// The subject's silhouette thickened by `radius` pixels: a disc stamped on every edge pixel.
std::vector<uint8_t> OutlineMask(const Silhouette& s, float radius) {
  std::vector<uint8_t> ink(s.solid.size(), 0);
  // Rounded up so that the square searched holds the whole disc. Radius 1.5 searches offsets -2 to
  // 2 and keeps the nine with dx² + dy² up to 2.25.
  int r = static_cast<int>(std::ceil(radius));
  std::vector<std::pair<int, int>> disc;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (static_cast<float>(dx * dx + dy * dy) <= radius * radius) disc.emplace_back(dx, dy);
  for (int y = 0; y < s.size; ++y)
    for (int x = 0; x < s.size; ++x) {
      if (!s.Solid(x, y)) continue;
      // A pixel with all four neighbours solid is inside; stamping only the edge saves most of the
      // work.
      if (s.Solid(x - 1, y) && s.Solid(x + 1, y) && s.Solid(x, y - 1) && s.Solid(x, y + 1)) continue;
      for (auto [dx, dy] : disc) {
        int px = x + dx, py = y + dy;
        // Ink also lands on the subject's own pixels; Reduce looks at `solid` first, so the
        // subject stays on top.
        if (px >= 0 && py >= 0 && px < s.size && py < s.size) ink[static_cast<size_t>(py * s.size + px)] = 1;
      }
    }
  return ink;
}

// Averages blocks of `factor` × `factor` pixels, weighting colour by coverage.
RgbaImage Reduce(const Silhouette& s, const std::vector<uint8_t>& ink, host::Color outline, int factor) {
  RgbaImage out;
  out.width = out.height = s.size / factor;
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  // Brought to 0 to 255 to match the bytes of the shot.
  const float ol[3] = {outline.r * 255, outline.g * 255, outline.b * 255};
  const float samples = static_cast<float>(factor * factor);
  for (int oy = 0; oy < out.height; ++oy)
    for (int ox = 0; ox < out.width; ++ox) {
      float sum[3] = {0, 0, 0};
      float covered = 0;
      for (int y = oy * factor; y < (oy + 1) * factor; ++y)
        for (int x = ox * factor; x < (ox + 1) * factor; ++x) {
          size_t i = static_cast<size_t>(y * s.size + x);
          if (s.solid[i]) {
            sum[0] += s.colour[i].r;
            sum[1] += s.colour[i].g;
            sum[2] += s.colour[i].b;
          } else if (ink[i]) {
            for (int k = 0; k < 3; ++k) sum[k] += ol[k];
          } else {
            continue;
          }
          covered += 1;
        }
      uint8_t* p =
          &out.rgba[(static_cast<size_t>(oy) * static_cast<size_t>(out.width) + static_cast<size_t>(ox)) * 4];
      // Nothing covered: the pixel stays transparent, and the division below is avoided.
      if (covered <= 0) continue;
      // Divided by the covered samples only, so a partly covered pixel keeps its full colour and
      // fades through alpha alone. With factor 4 and 8 of 16 samples covered, alpha is 127.5,
      // rounded to 128.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(sum[k] / covered));
      p[3] = static_cast<uint8_t>(std::lround(255 * covered / samples));
    }
  return out;
}

}  // namespace

frontend::RgbaImage Portrait(host::Runtime& runtime, host::SceneObject& subject, int size,
                             const PortraitView& view) {
  if (size <= 0) return {};
  const int factor = std::max(1, view.supersample);
  const int canvas = size * factor;
  // Lives until Portrait returns, so the early returns below restore the runtime too.
  StudioSetup studio(runtime, subject);
  host::Camera& camera = studio.Camera();

  // A generous view first, widened until the subject stands clear of its edges.
  Vec3 centre = subject.Position();
  // Half the height of the view: 1.5 shows 3 units.
  camera.orthographicSize = 1.5f;
  Silhouette first;
  Box box{};
  for (int tries = 0;; ++tries) {
    Aim(studio.CameraObject(), view, centre);
    first = Shoot(runtime, camera, canvas);
    if (first.size == 0) return {};
    box = Bounds(first);
    if (box.empty) return {};
    // A box touching the border may be cut off, so it does not count as clear.
    bool clear = box.x0 > 0 && box.y0 > 0 && box.x1 < canvas - 1 && box.y1 < canvas - 1;
    // At most five shots, with half heights 1.5, 3, 6, 12 and 24; after the last, the box is taken
    // as it is.
    if (clear || tries == 4) break;
    camera.orthographicSize *= 2;
  }

  // Then fitted: the box centred, its longer side filling the picture inside outline and margin.
  const float side = 2 * camera.orthographicSize;
  auto world = [&](int pixel) {
    // From a pixel's edge to an offset from the view's centre: on a canvas of 256 with side 3,
    // pixel 64 gives (0.25 - 0.5) * 3 = -0.75.
    return (static_cast<float>(pixel) / static_cast<float>(canvas) - 0.5f) * side;
  };
  // The box bounds are inclusive, so + 1 reaches the far edge of the last pixel.
  float left = world(box.x0), right = world(box.x1 + 1);
  // Negated because rows count downward while the camera's up axis points up.
  float top = -world(box.y0), bottom = -world(box.y1 + 1);
  host::Quat q = studio.CameraObject().Rotation();
  // The shift is made along the camera's own right and up axes, since the offsets were measured in
  // its picture.
  centre += (q * Vec3::Right()) * (0.5f * (left + right)) + (q * Vec3::Up()) * (0.5f * (top + bottom));
  // Outline and margin take room on both sides: the defaults leave 1 - 2 * (0.03 + 0.01) = 0.92.
  // The floor of 0.2 keeps the division below sound for wide outlines.
  const float fill = std::max(0.2f, 1 - 2 * (view.outline + view.margin));
  // A longer side of 1.84 units gives 0.5 * 1.84 / 0.92 = 1, so the view is 2 units high.
  camera.orthographicSize = 0.5f * std::max(right - left, top - bottom) / fill;
  Aim(studio.CameraObject(), view, centre);
  Silhouette shot = Shoot(runtime, camera, canvas);
  if (shot.size == 0 || Bounds(shot).empty) return {};
  // The width is taken from the large canvas: at size 64 and factor 4 it is 0.03 * 256 = 7.68
  // pixels, or 1.92 after Reduce.
  std::vector<uint8_t> ink = OutlineMask(shot, view.outline * static_cast<float>(canvas));
  return Reduce(shot, ink, view.outlineColor, factor);
}

}  // namespace app

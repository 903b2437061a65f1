// A camera's pass painted through the kept backdrop (see Backdrop): when the camera paints the
// whole canvas straight into its surface, the sky and the columns are put back from the picture
// of the last frame that painted them, and only what moves is painted over them, each fill
// keeping off the pixels something nearer covers.
//
// In painting order, the seams and columns of a cell come before its shadows and what stands on
// it, and everything of a farther cell before anything of a nearer one. So a moving fill belongs
// on a pixel unless the backdrop's last paint there is of a nearer cell (a key below its own):
// the backdrop painted first and the moving things after it, each through the keys, come to the
// picture painted in one pass. A translucent column would have to be blended over what moves
// behind it, so a scene with one is painted in one pass.
#pragma once

#include <vector>

#include "frontend/scene/Backdrop.h"
#include "frontend/scene/ItemPainter.h"
#include "frontend/scene/SceneView.h"

namespace host {
class Camera;
}

namespace frontend {

class BackdropPainter {
 public:
  // Paints the scene's items with `items` over the backdrop; false, with nothing painted, when
  // the pass cannot go through it (the caller then paints it in one pass).
  bool Paint(const host::Camera& camera, SceneView& scene, ItemPainter& items);
  // Whether a backdrop is kept at all (on by default); either way gives the same pixels.
  void Keep(bool keep);

 private:
  // Everything the backdrop's pixels follow from.
  void Sign(const host::Camera& camera, const SceneView& scene);

  Backdrop backdrop_;
  bool keep_ = true;
  std::vector<host::Color> cellTop_;  // the scene's cellTop as the backdrop was painted
  int shapes_ = 0;                    // the meshes the backdrop drew
};

}  // namespace frontend

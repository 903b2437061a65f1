// One column of the battlefield: a hexagonal pillar whose top stands `height` steps up. It is a
// child of the map, which numbers it and finds its neighbours; units stand on its top.
#pragma once

#include <string>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Handle.h"
#include "platform/host/Math.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/SceneObject.h"

namespace game {

class HexColumn : public host::Behaviour {
 public:
  int height = 0;
  int index = 0;                // set by the map on its first frame
  std::vector<int> neighbours;  // reachable adjacent columns, in direction order from +x
  std::string visualName;
  bool blocked = false;  // never entered nor occupied
  bool dropable = true;  // the player may place units here (only chooses the placement tint)
  host::Ref<host::SceneObject> visual;
  // The colourable materials, each reached through the renderer that owns it, so the materials of
  // a visual that has been replaced read none instead of dangling.
  std::vector<host::Ref<host::MeshRenderer>> materials;

  // Swaps the visual for the template "ColumnVisuals/" + name. A name with no template logs an
  // error and keeps the current visual.
  void LoadVisual(const std::string& name);
  // Tints every colourable material gathered on the first frame.
  void SetColor(host::Color color);

  template <class V>
  void describe(V& v) {
    v("height", height);
    v("index", index);
    v("neighbours", neighbours);
    v("visualName", visualName);
    v("blocked", blocked);
    v("dropable", dropable);
    v("visual", visual);
    v("materials", materials);
  }

 protected:
  void OnFirstFrame() override;
};

}  // namespace game

// One column of the battlefield: a hexagonal pillar whose top stands `height` steps up. It is a
// child of the map, which numbers it and finds its neighbours; units stand on its top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/CopyMap.h"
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

  // A copy takes the designer data; the map numbers it and finds its neighbours. Its visual and
  // materials are the copied ones below it.
  HexColumn() = default;
  HexColumn(const HexColumn& other)
      : Behaviour(other),
        height(other.height),
        visualName(other.visualName),
        blocked(other.blocked),
        dropable(other.dropable) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<HexColumn>(*this); }
  void OnCopied(const host::Component& original, const host::CopyMap& copies) override;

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

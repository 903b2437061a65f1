// The looks of the characters, weapons, horse and projectiles, built as jointed figures of
// simple shapes from data under assets/ (Characters/<name>.json, Units/Art.json).
#pragma once

#include <string>

#include "platform/host/MeshRenderer.h"
#include "platform/host/Templates.h"

namespace game {

// A look's colour that takes the wearer's side: the unit paints it in its team's colour.
inline constexpr const char* TEAM_COLOR = "team";
// What such a part shows where no unit paints it (a unit icon): the player's side.
inline constexpr const char* DEFAULT_TEAM_COLOR = "#2f80ed";

// How a character looks: colours ("#rrggbb") and a few choices of gear. The tabard, headgear,
// plume, shield and cape may be "team" instead, so the sides read on the figure itself.
struct CharacterLook {
  std::string skin = "#f1c27d";
  std::string tunic = "#8d6e63";  // torso and upper arms
  std::string tabard;             // a panel over the tunic, front and back; empty for none
  std::string sleeves;            // forearms; empty: skin
  std::string legs = "#5d4037";
  std::string boots = "#3e2723";
  std::string head = "bare";  // bare, helmet, greathelm, hood, hat, cap, turban
  std::string headColor = "#9e9e9e";
  std::string plume;            // colour of a plume on the headgear; empty for none
  std::string shield = "none";  // none, round, tower, back (slung on the back)
  std::string shieldColor = "#795548";
  std::string cape;           // colour; empty for none
  std::string back = "none";  // none, quiver, bag, pack
  std::string backColor = "#6d4c41";
  float build = 1;  // overall size
  float bulk = 1;   // width of the torso

  template <class V>
  void describe(V& v) {
    v("skin", skin);
    v("tunic", tunic);
    v("tabard", tabard);
    v("sleeves", sleeves);
    v("legs", legs);
    v("boots", boots);
    v("head", head);
    v("headColor", headColor);
    v("plume", plume);
    v("shield", shield);
    v("shieldColor", shieldColor);
    v("cape", cape);
    v("back", back);
    v("backColor", backColor);
    v("build", build);
    v("bulk", bulk);
  }
};

// Registers "Characters/<name>" for every assets/Characters/<name>.json, and the weapons
// ("Weapons/Sword", "Weapons/Bow", "Weapons/Gun"), "Horses/Horse", "Bullets/Arrow" and
// "Bullets/Ball". Looks that do not read are logged and skipped.
void RegisterCharacterArt(host::Templates& templates);

// Builds a character model under `root` (the model's own object): the bones, the shapes on
// them, its Animator and its tintable skin.
void BuildCharacter(host::SceneObject& root, const CharacterLook& look);

// Colours the parts of a model whose look says "team" (still under the unit's tint).
void PaintTeamParts(host::SceneObject& model, host::Color color);

// Whether the part was drawn in a look's "team" colour.
bool IsTeamPart(const host::MeshRenderer& part);

}  // namespace game

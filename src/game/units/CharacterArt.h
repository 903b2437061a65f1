// The looks of the characters, weapons, horse and projectiles, built as jointed figures of
// simple shapes from data under assets/ (Characters/<name>.json, Units/Art.json).
#pragma once

#include <string>

#include "platform/host/Templates.h"

namespace game {

// How a character looks: colours ("#rrggbb") and a few choices of gear.
struct CharacterLook {
  std::string skin = "#f1c27d";
  std::string tunic = "#8d6e63";  // torso and upper arms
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

}  // namespace game

// `skirmish check`: reads everything the game reads — the configuration texts and the advert
// settings, the level scenes and their build list, the column visuals, the characters, the unit
// template, the interface templates, the sprite list and every picture, the localisation tables
// and the tutorial script — and reports every problem as "file: member.path: what is wrong",
// one line per cause: what depends on a file that does not read is not looked at. What the game
// reads past (a member it does not know) is a warning: "warning: file: member.path: ...".
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/config/LevelConfig.h"
#include "game/config/TutorialConfig.h"
#include "game/config/UnitConfig.h"
#include "platform/records/JsonReader.h"
#include "platform/records/RangeCheck.h"
#include "platform/records/ReadError.h"

namespace tools {

struct Problem {
  std::string file;    // resource path, "Scenes/level03.json"; empty when `what` says it all
  std::string member;  // "enemies[2].column"; empty for the whole file
  std::string what;
  bool unreadable = false;  // the file could not be read as JSON at all
  bool warning = false;     // the game plays on; the check still passes

  std::string Text() const;
};

// What one area's check read that another needs.
struct AssetCatalog {
  std::optional<std::map<std::string, game::UnitConfig>> units;  // none when unit.json did not read
  std::optional<std::vector<game::LevelConfig>> levels;
  std::optional<game::TutorialConfig> tutorial;
  std::vector<std::string> languages;  // languages whose table read
  // Localisation keys the templates use, with where: "Screens/ScreenGame.json: children[0]...".
  std::map<std::string, std::vector<std::string>> keysUsed;
  std::set<std::string> templates;  // every interface template path there is
  // Templates that do not build, and those the game builds by name and are not there: what
  // depends on them is not looked at (their own line says it).
  std::set<std::string> unusableTemplates;
  std::set<std::string> picturesRead;  // resource paths of pictures decoded (and reported) once
};

// Why the picture at a resource path does not decode ("" when it does): the program's own
// loading, which lives with the front end.
using PictureReader = std::function<std::string(const std::string& resourcePath)>;

class AssetCheck {
 public:
  // Without a reader, pictures are looked for but not decoded.
  explicit AssetCheck(PictureReader readPicture = {}) : readPicture_(std::move(readPicture)) {}

  void Add(std::string file, std::string member, std::string what, bool unreadable = false) {
    problems_.push_back({std::move(file), std::move(member), std::move(what), unreadable});
  }
  // A problem another reader has already put as "file: member: what".
  void AddText(std::string text) { problems_.push_back({"", "", std::move(text), false}); }

  void Warn(std::string file, std::string member, std::string what) {
    problems_.push_back({std::move(file), std::move(member), std::move(what), false, true});
  }

  // A reader over a resource file; none, with the problem added, when it is missing (and
  // `required`), cannot be read or is not JSON; `rules`: those the file is read by.
  std::optional<records::JsonReader> Open(const std::string& file, bool required = true,
                                          records::TextRules rules = records::TextRules::Strict);
  // Reads `json` (a value of `reader`'s tree) into a described record; false, with the
  // problem added, when it does not read. `member` is where `json` sits in the file. Every
  // value out of its range is added, also a default the file leaves out of range.
  template <class T>
  bool Read(const std::string& file, records::JsonReader& reader, const Json::Value& json, T& out,
            const std::string& member = "") {
    reader.CollectRangeErrors();
    try {
      reader.SetPathPrefix(member);
      reader.Read(json, out);
    } catch (const records::ReadError& e) {
      AddRangeErrors(file, reader);
      Add(file, e.Path(), e.Problem());
      return false;
    } catch (const std::exception& e) {
      Add(file, member, e.what());
      return false;
    }
    AddRangeErrors(file, reader);
    for (const records::RangeProblem& p : records::OutOfRangeFields(out))
      Add(file,
          member.empty() || p.path.empty() || p.path[0] == '[' ? member + p.path : member + "." + p.path,
          p.problem);
    return true;
  }
  // The members of the file that no read of `reader` asked for, as warnings; after reads that
  // went through, or members past an error would count too.
  void WarnUnknownMembers(const std::string& file, const records::JsonReader& reader);

  const std::vector<Problem>& Problems() const { return problems_; }
  bool Unreadable() const;
  // Whether `file` was already found unreadable (its other problems would only repeat that).
  bool Unreadable(const std::string& file) const;
  std::string PictureProblem(const std::string& resourcePath) const {
    return readPicture_ ? readPicture_(resourcePath) : std::string();
  }

 private:
  void AddRangeErrors(const std::string& file, records::JsonReader& reader) {
    for (const records::ReadError& e : reader.TakeRangeErrors()) Add(file, e.Path(), e.Problem());
  }

  PictureReader readPicture_;
  std::vector<Problem> problems_;
};

// Every check, on the resource folder in use (host::Assets::Root()).
void CheckAssets(AssetCheck& check);

// The checks by area, in the order CheckAssets runs them.
void CheckConfigs(AssetCheck& check, AssetCatalog& catalog);  // unit, combat, level, tips, tutorial
void CheckArt(AssetCheck& check);                             // characters, column visuals, the unit template
void CheckLevels(AssetCheck& check, const AssetCatalog& catalog);  // the build list, each scene
void CheckInterface(AssetCheck& check, AssetCatalog& catalog);     // pictures, templates, ads, languages
void CheckTutorialPaths(AssetCheck& check, const AssetCatalog& catalog);
// Each level's par replayed (a battle each); last, as it skips what other checks found wrong.
void CheckPars(AssetCheck& check, const AssetCatalog& catalog);

// Parts of CheckInterface.
void CheckPictures(AssetCheck& check, AssetCatalog& catalog);  // the sprite list, every picture
void CheckAds(AssetCheck& check, AssetCatalog& catalog);       // Configs/ads.json
// A sprite named at `member` of `file`: a name below UI/Sprites/ whose picture is there. A
// picture that is there but does not read is said once, under its own name, by CheckPictures.
void CheckSprite(AssetCheck& check, AssetCatalog& catalog, const std::string& file, const std::string& member,
                 const std::string& sprite);
// A picture by resource path (UITexture); read once.
void CheckPicture(AssetCheck& check, AssetCatalog& catalog, const std::string& file,
                  const std::string& member, const std::string& path);

// The JSON files of a resource folder ("Scenes" → "Scenes/level01.json", ...), sorted.
std::vector<std::string> ResourceFiles(const std::string& folder, bool recursive = false);

// Prints the problems and warnings on stdout, a summary on stderr. 0 clean (warnings allowed),
// 1 problems, 2 unreadable input.
int RunCheck(PictureReader readPicture = {});

}  // namespace tools

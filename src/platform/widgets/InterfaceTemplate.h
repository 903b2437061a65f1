// Interface templates as data: JSON files under assets/UI, assets/Screens and assets/Popups, one
// object tree each, registered as host templates under their resource path without ".json"
// ("Screens/ScreenGame.json" is the template "Screens/ScreenGame"). A node:
//
//   {
//     "name": "Start",                       // children only; the root takes the template's name
//     "active": true, "layer": "UI",         // "UI" unless given
//     "position": [0, -300, 0], "scale": 1,  // or [x, y, z]; "rotation": [x, y, z] in degrees
//     "include": "UI/Parts/ButtonGreen",     // build that template here first, then apply the rest
//     "components": [ {"type": "Sprite", "spriteName": "button_green", "size": [220, 88]},
//                     {"type": "Button", "onClick": ["OnStartBtnClick"]} ],
//     "children": [ ... ]
//   }
//
// After an include, a component entry whose type the object already has is read over that
// component, and a child entry whose name matches an existing child is applied to it; anything
// else is added. Links between objects are relative paths (see Link.h). Unknown node members,
// component types and component members, numbers that are not finite, and names a component
// gives of things outside its file that are not there (ComponentType::verify) are errors naming
// the file and the member path.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace host {
class Runtime;
class SceneObject;
class Templates;
}  // namespace host

namespace widgets {

// The folders whose JSON files are interface templates.
const std::vector<std::string>& TemplateFolders();

// What registering the template files found.
struct TemplateReport {
  int registered = 0;
  // "UI/UIRoot.json: components[1].type: ..." — one line per cause: a file that fails because a
  // file it includes fails gives that file's line, once.
  std::vector<std::string> problems;
  std::set<std::string> unusable;  // template paths that were not registered, or are missing
};

// Registers every template file found in those folders under `root` with the runtime's
// templates, by its path below `root`: the game's are at the top of the resources, and a tool
// keeps its own under a root of its own ("Tools/Editor/Popups/PopupQuestion.json" is the
// template "Popups/PopupQuestion"), so the game never reads a tool's component types. A file
// that does not read or does not build is not registered: its error goes to the log and the
// report, naming the file and member, and creating it gives none.
TemplateReport RegisterTemplateFiles(host::Runtime& runtime, const std::string& root = "");

// The resource file of the template `templatePath` ("Screens/ScreenEditor") among those being
// registered now: under the root being read ("Tools/Editor/Screens/ScreenEditor.json"), at the
// top of the resources otherwise. For checks that run while a template is read.
std::string TemplateFileOf(const std::string& templatePath);

// A template that code builds by name, with what it is for.
struct NeededTemplate {
  std::string path;
  const char* what;
};

// Adds to `report` every needed template that is neither registered nor already reported.
void ReportMissingTemplates(host::Runtime& runtime, const std::vector<NeededTemplate>& needed,
                            TemplateReport& report);

// Every problem of one template file (by resource path without ".json"), found by reading it and
// building it apart from the scene; empty when it is sound.
std::vector<std::string> CheckTemplateFile(host::Runtime& runtime, const std::string& templatePath);

// Every interface template file under `root`, by its resource path without ".json"
// ("Popups/PopupGameEnd", "Tools/Editor/UI/EditorRoot", ...), sorted.
std::vector<std::string> TemplateFilePaths(const std::string& root = "");

}  // namespace widgets

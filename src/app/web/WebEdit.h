// The level editor in the page (EditorPage.h says how the address asks for it). It runs as
// `skirmish edit` does, with the page's search worker behind Solve and the page's storage behind
// Save.
#pragma once

#include <functional>
#include <string>

#include "app/web/EditorPage.h"
#include "frontend/window/Window.h"

namespace app {

// Opens the editor and runs the page's frames; `fail` shows an error on the page.
int RunEditorPage(const EditorPage& page, frontend::WindowOptions window,
                  const std::function<int(const std::string&)>& fail);

}  // namespace app

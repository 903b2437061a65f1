/*
 * Hands a save's texts to the browser twice: first as a set to the page's storage, then one by one
 * as downloads. A refusal by the storage is only logged, so the downloads are still offered.
 */
#include <emscripten.h>

#include "platform/host/Log.h"
#include "platform/host/PageResources.h"
#include "tools/editor/PublishSave.h"

namespace game::editor {
namespace {

// clang-format off
EM_JS(void, skirmish_offer_download, (const char* name, const char* bytes, int size), {
  try {
    // slice copies the bytes out of the heap, so the blob does not depend on memory the caller may
    // free later.
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: "application/json" });
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The URL outlives the click by a minute, since the browser may read the blob after click
    // returns.
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  } catch (e) {
    console.error("editor: the download of " + UTF8ToString(name) + " was refused: " + e);
  }
});
// clang-format on

}  // namespace

void PublishSave(const std::vector<std::pair<std::string, std::string>>& texts) {
  if (std::string refused = host::page::KeepResources(texts); !refused.empty())
    host::Log::Error("editor: the save is not kept in this browser (" + refused +
                     "); it lasts until the page closes, and the downloads are its copy");
  // Named as in the resource folder: "level03.json" goes to Scenes/, "level.json" to Configs/.
  for (const auto& [path, text] : texts) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    skirmish_offer_download(name.c_str(), text.data(), static_cast<int>(text.size()));
  }
}

}  // namespace game::editor

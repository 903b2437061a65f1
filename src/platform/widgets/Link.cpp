/*
 * Walks a slash-separated path through the object tree one segment at a time, stopping with null
 * as soon as a step leads nowhere.
 */
#include "platform/widgets/Link.h"

namespace widgets {

host::SceneObject* ResolveRelative(host::SceneObject& from, std::string_view path) {
  host::SceneObject* at = &from;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "A//B" and "A/B/" work like "A/B".
    if (head.empty() || head == ".") continue;
    if (head == "..") {
      at = at->Parent();
      continue;
    }
    host::SceneObject* next = nullptr;
    // Among children of the same name the first one wins.
    for (int i = 0; i < at->ChildCount() && !next; ++i)
      if (at->Child(i)->Name() == head) next = at->Child(i);
    at = next;
  }
  return at;
}

}  // namespace widgets

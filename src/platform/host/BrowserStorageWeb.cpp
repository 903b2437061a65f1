/*
 * Reaches the page's localStorage through two JavaScript functions. Keys and values go in as a
 * pointer and a length; text comes back as a zero-terminated heap block, which Take copies and
 * frees.
 */
#include <emscripten.h>

#include <cstdlib>

#include "platform/host/BrowserStorage.h"

namespace {

// Each returns a string malloc'd on the module's heap, or 0: the item is absent, or all went well.
// clang-format off
EM_JS(char*, skirmish_storage_get, (const char* key, int keyLength), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key, keyLength));
    // An item holding "" is not null: it comes back as a one-byte block and so reads as present.
    if (value === null) return 0;
    // The length leaves out the terminator: "é" is 2 bytes, so 3 are allocated.
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, skirmish_storage_put, (const char* key, int keyLength, const char* value, int valueLength,
                                    int remove), {
  try {
    var k = UTF8ToString(key, keyLength);
    if (remove) window.localStorage.removeItem(k);
    else window.localStorage.setItem(k, UTF8ToString(value, valueLength));
    return 0;
  } catch (e) {
    // Scripts can throw any value, so one without a message is turned into text whole.
    var why = (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
    var size = lengthBytesUTF8(why) + 1;
    var out = _malloc(size);
    stringToUTF8(why, out, size);
    return out;
  }
});
// clang-format on

std::string Take(char* text) {
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}

std::string Put(std::string_view key, std::string_view value, bool remove) {
  char* refused = skirmish_storage_put(key.data(), static_cast<int>(key.size()), value.data(),
                                       static_cast<int>(value.size()), remove ? 1 : 0);
  // Noted before Take, which returns "" both for a null pointer and for an empty reason.
  const bool wasRefused = refused != nullptr;
  std::string why = Take(refused);
  if (wasRefused && why.empty()) why = "refused";  // a refusal without words still says something
  return why;
}

}  // namespace

namespace host::browser {

std::optional<std::string> StorageGet(std::string_view key) {
  char* value = skirmish_storage_get(key.data(), static_cast<int>(key.size()));
  if (!value) return std::nullopt;
  return Take(value);
}

std::string StorageSet(std::string_view key, std::string_view value) {
  return Put(key, value, false);
}

std::string StorageRemove(std::string_view key) {
  // The empty value is never read, as the remove branch uses only the key.
  return Put(key, {}, true);
}

}  // namespace host::browser

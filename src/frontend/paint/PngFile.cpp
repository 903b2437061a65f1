/*
 * Encodes a surface as PNG into a string through a custom SDL stream, then hands the finished
 * bytes to host::WriteWholeFile. An encoding failure returns before the file is touched.
 */
#include "frontend/paint/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/host/WholeFile.h"

namespace frontend {
namespace {

std::string& Bytes(SDL_RWops* rw) {
  return *static_cast<std::string*>(rw->hidden.unknown.data1);
}

// A stream that only grows a string: what the encoder writes, nothing on the disk yet.
SDL_RWops* StringStream(std::string& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The string is borrowed: it must outlive the stream.
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(Bytes(s).size()); };
  // Only asking where the end is: the encoder writes straight through.
  rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    // Position and end are the same here, so a zero offset from either gives the size: 8 after 8
    // bytes written.
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("the PNG stream only grows");
    return static_cast<Sint64>(Bytes(s).size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* s, const void* ptr, size_t size, size_t num) -> size_t {
    Bytes(s).append(static_cast<const char*>(ptr), size * num);
    // SDL expects the count of objects written, not of bytes.
    return num;
  };
  rw->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return rw;
}

}  // namespace

bool SavePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  std::string bytes;
  SDL_RWops* stream = StringStream(bytes);
  // The 1 has the encoder close the stream, which runs the close callback above; `bytes` stays
  // with this function.
  if (!stream || IMG_SavePNG_RW(surface, stream, 1) != 0) {
    if (error) *error = file.string() + ": cannot encode the picture (" + IMG_GetError() + ")";
    return false;
  }
  std::string why;
  if (host::WriteWholeFile(file, bytes, why)) return true;
  if (error) *error = why;
  return false;
}

}  // namespace frontend

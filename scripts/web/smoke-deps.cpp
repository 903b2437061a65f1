// Smoke test of the web build's libraries (scripts/web/smoke-deps builds and runs it): a window
// with the software renderer, a PNG read and written in memory, text from a TTF in memory,
// JSON with comments and single quotes, a WAV decoded by the mixer. Prints "SMOKE OK" at the end.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <emscripten.h>
#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Check adds to this; Frame reads it after the third frame to choose the closing line.
int failures = 0;

// A failed check is counted and the program goes on, so a caller that needs the checked object
// must return by itself.
void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// A file that can't be opened gives an empty vector, so a missing file shows up as a failed check
// of the decoder that gets the bytes.
std::vector<char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Kept at file scope because the main loop calls Frame without arguments and after main has
// returned. The textures stay null when their check fails, and Frame then skips them.
struct Smoke {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;
  SDL_Texture* text = nullptr;
  int frames = 0;
};
Smoke smoke;

void CheckJson() {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["allowSingleQuotes"] = true;
  // The comment ends at the \n, so "damage" on the next line is still read.
  const std::string doc = "{ 'speed': 3, // a comment\n \"damage\": 2.5, 'name': 'Knight' }";
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  bool parsed = reader->parse(doc.data(), doc.data() + doc.size(), &root, &errors);
  Check(parsed && root["speed"].isInt() && !root["damage"].isInt() && root["damage"].asDouble() == 2.5 &&
            root["name"].asString() == "Knight",
        "JsonCpp parses comments, single quotes, int vs real");
  // Reading the string "Knight" as an int makes JsonCpp throw; emscripten catches C++ exceptions
  // only when the build turns that on, so this covers the build flags too.
  bool threw = false;
  try {
    (void)root["name"].asInt();
  } catch (const Json::LogicError&) {
    threw = true;
  }
  Check(threw, "JsonCpp throws and the exception is caught");
}

void CheckPng() {
  std::vector<char> png = ReadFile("/hand.png");
  // The final 1 lets SDL_image close the stream; the stream only points into png, which must
  // outlive the call.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
  Check(loaded && loaded->w == 160 && loaded->h == 160,
        std::string("IMG_Load_RW reads a PNG from memory ") + (loaded ? "" : IMG_GetError()));
  if (!loaded) return;

  // Write it back to memory, read that again, and compare the pixels.
  std::vector<char> out(1 << 20);
  SDL_RWops* dst = SDL_RWFromMem(out.data(), int(out.size()));
  // The 0 keeps dst open, so that its position afterwards gives the number of bytes written.
  bool saved = IMG_SavePNG_RW(loaded, dst, 0) == 0;
  Sint64 size = SDL_RWtell(dst);
  SDL_RWclose(dst);
  // A PNG starts with an 8-byte signature whose bytes 1 to 3 are the letters PNG.
  Check(saved && size > 8 && std::string(out.data() + 1, 3) == "PNG", "IMG_SavePNG_RW writes a PNG");
  SDL_Surface* again = IMG_Load_RW(SDL_RWFromConstMem(out.data(), int(size)), 1);
  // Both pictures go to the same 4-byte format, so the comparison doesn't depend on the format
  // each load chose.
  SDL_Surface* a = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* b = again ? SDL_ConvertSurfaceFormat(again, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  bool same = a && b && a->w == b->w && a->h == b->h;
  // Rows are compared one at a time because pitch may include padding: at width 160 only the first
  // 640 bytes of a row are pixels.
  for (int y = 0; same && y < a->h; ++y) {
    same = SDL_memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                      static_cast<Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) == 0;
  }
  Check(same, "the saved PNG reads back with the same pixels");
  // The texture gets its own copy of the pixels, so the surfaces can be freed below;
  // SDL_FreeSurface accepts null.
  smoke.picture = SDL_CreateTextureFromSurface(smoke.renderer, loaded);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  SDL_FreeSurface(again);
  SDL_FreeSurface(loaded);
}

void CheckText() {
  // The font reads glyphs from these bytes while it is open, so they must outlive it.
  static std::vector<char> ttf = ReadFile("/DejaVuSans.ttf");
  Check(TTF_Init() == 0, "TTF_Init");
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(ttf.data(), int(ttf.size())), 1, 28);
  Check(font != nullptr, "TTF_OpenFontRW opens DejaVu Sans from memory");
  if (!font) return;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, "Skirmish: héxagons", &w, &h);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Skirmish: héxagons", {255, 230, 120, 255});
  int inked = 0;
  if (s && SDL_LockSurface(s) == 0) {
    for (int y = 0; y < s->h; ++y) {
      const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      // Alpha is the top byte of a blended pixel: 0xFFFFE678 >> 24 is 255 and counts as inked, a
      // faint edge of 128 or less doesn't.
      for (int x = 0; x < s->w; ++x) inked += (row[x] >> 24) > 128;
    }
    SDL_UnlockSurface(s);
  }
  Check(s && s->w == w && w > 100 && inked > 200, "TTF_RenderUTF8_Blended draws text (" + std::to_string(w) +
                                                      "x" + std::to_string(h) + ", " + std::to_string(inked) +
                                                      " inked pixels)");
  TTF_SetFontOutline(font, 1);
  SDL_Surface* outlined = TTF_RenderUTF8_Blended(font, "outline", {0, 0, 0, 255});
  Check(outlined != nullptr, "an outlined text renders (FreeType stroker)");
  SDL_FreeSurface(outlined);
  if (s) smoke.text = SDL_CreateTextureFromSurface(smoke.renderer, s);
  SDL_FreeSurface(s);
  TTF_CloseFont(font);
}

void CheckMixer(bool browser) {
  Check(Mix_Init(0) == 0, "Mix_Init(0)");
  // SDL's dummy audio driver needs a thread, and this build has none: Node stops here.
  if (!browser) return;
  bool open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) == 0;
  Check(open, std::string("Mix_OpenAudio on ") + (open ? SDL_GetCurrentAudioDriver() : Mix_GetError()));
  if (!open) return;
  std::vector<char> wav = ReadFile("/hit_arrow.wav");
  // Loading converts the sound to the open device's format, so it has to come after Mix_OpenAudio.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  Check(chunk && chunk->alen > 0,
        std::string("Mix_LoadWAV_RW decodes a WAV ") + (chunk ? "" : Mix_GetError()));
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

void Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(smoke.renderer, 30, 60, 90, 255);
  SDL_RenderClear(smoke.renderer);
  // The picture starts at 20,20 and the text at 200,80, which leaves pixel 5,5 with the clear
  // colour for the check below.
  SDL_Rect at{20, 20, 160, 160};
  if (smoke.picture) SDL_RenderCopy(smoke.renderer, smoke.picture, nullptr, &at);
  int w = 0, h = 0;
  if (smoke.text && SDL_QueryTexture(smoke.text, nullptr, nullptr, &w, &h) == 0) {
    SDL_Rect t{200, 80, w, h};
    SDL_RenderCopy(smoke.renderer, smoke.text, nullptr, &t);
  }
  SDL_RenderPresent(smoke.renderer);
  // Frames 1 and 2 end here; the third reads the pixel back, stops the loop and prints the result
  // once.
  if (++smoke.frames < 3) return;

  Uint8 px[4] = {};
  SDL_Rect one{5, 5, 1, 1};
  SDL_RenderReadPixels(smoke.renderer, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
  Check(px[0] == 30 && px[1] == 60 && px[2] == 90, "three frames drawn through the main loop");
  emscripten_cancel_main_loop();
  std::printf(failures == 0 ? "SMOKE OK\n" : "SMOKE FAILED (%d)\n", failures);
}

}  // namespace

int main() {
  // clang-format would split JavaScript's !== in two.
  // clang-format off
  bool browser = EM_ASM_INT({ return typeof document !== 'undefined'; }) != 0;
  // clang-format on
  // Node has no canvas: the dummy video driver stands in for it there.
  if (!browser) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // SDL reads the driver hint during this call, so the hint has to be set before it.
  Check(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0, "SDL video and events");
  smoke.window = SDL_CreateWindow("smoke", 0, 0, 640, 240, 0);
  smoke.renderer = SDL_CreateRenderer(smoke.window, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info{};
  if (smoke.renderer) SDL_GetRendererInfo(smoke.renderer, &info);
  Check(smoke.renderer && std::string(info.name) == "software",
        std::string("software renderer on the ") + SDL_GetCurrentVideoDriver() + " driver");
  // CheckPng and CheckText create textures with this renderer, so without it the run ends here and
  // prints no closing line.
  if (!smoke.renderer) return 1;
  CheckJson();
  CheckPng();
  CheckText();
  CheckMixer(browser);
  // A set frame rate runs on timers: headless Chromium's virtual time fires one animation frame.
  emscripten_set_main_loop(Frame, 60, 0);
  // With 0 as its last argument emscripten_set_main_loop returns at once, so this 0 comes before
  // any frame and says nothing about the checks; the printed closing line does.
  return 0;
}

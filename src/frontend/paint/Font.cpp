/*
 * Finds a DejaVu Sans file, opens it through SDL_ttf at a pixel size and measures text with it.
 * Fonts that ask for the same file, size and emboldening share one open handle through a table of
 * weak pointers, used under a mutex. The handle closes when its last holder goes, and SDL_ttf
 * shuts down after the last handle. When nothing could be opened, a Font reports no handle and
 * zero sizes.
 */
#include "frontend/paint/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/host/Assets.h"

namespace frontend {
namespace {

constexpr const char* kDebianDir = "/usr/share/fonts/truetype/dejavu/";

// SDL_ttf stays up while anything holds this.
class TtfLibrary {
 public:
  // Takes no lock itself; Share calls it while holding OpenMutex. A library whose TTF_Init failed
  // is not kept alive here, so a later call tries again.
  static std::shared_ptr<TtfLibrary> Acquire() {
    static std::weak_ptr<TtfLibrary> live;
    std::shared_ptr<TtfLibrary> library = live.lock();
    if (!library) {
      library = std::shared_ptr<TtfLibrary>(new TtfLibrary);
      live = library;
    }
    return library;
  }
  ~TtfLibrary() {
    if (up_) TTF_Quit();
  }
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool Up() const { return up_; }

 private:
  TtfLibrary() : up_(TTF_Init() == 0) {}
  bool up_;
};

std::mutex& OpenMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

// The destructor body runs before the members are destroyed, so the font is closed while `library`
// still keeps SDL_ttf up.
struct Font::Open {
  std::shared_ptr<TtfLibrary> library;
  TTF_Font* font = nullptr;
  std::string file;
  ~Open() {
    if (font) TTF_CloseFont(font);
  }
};

namespace {

// The open fonts by (file, pixel size, emboldened by SDL_ttf); an entry lives while a Font uses it.
using OpenKey = std::tuple<std::string, int, bool>;
using OpenTable = std::map<OpenKey, std::weak_ptr<void>>;
OpenTable& OpenFonts() {
  static OpenTable fonts;
  return fonts;
}

}  // namespace

std::optional<std::filesystem::path> Font::FindDejaVuSans(bool bold) {
  const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  if (auto shipped = host::Assets::Resolve("Fonts/" + name);
      shipped && std::filesystem::is_regular_file(*shipped, ec))
    return shipped;
  std::filesystem::path debian = std::filesystem::path(kDebianDir) / name;
  if (std::filesystem::is_regular_file(debian, ec)) return debian;
  return std::nullopt;
}

int Font::OpenFiles() {
  std::lock_guard lock(OpenMutex());
  auto& fonts = OpenFonts();
  return static_cast<int>(
      std::count_if(fonts.begin(), fonts.end(), [](const auto& e) { return !e.second.expired(); }));
}

std::shared_ptr<Font::Open> Font::Share(const std::filesystem::path& file, int pixelSize, bool embolden) {
  std::lock_guard lock(OpenMutex());
  OpenTable& fonts = OpenFonts();
  OpenKey key{file.string(), pixelSize, embolden};
  // An entry may outlive its font; lock() then gives null and the file is opened anew.
  if (auto it = fonts.find(key); it != fonts.end())
    if (auto shared = std::static_pointer_cast<Open>(it->second.lock())) return shared;
  auto open = std::make_shared<Open>();
  open->library = TtfLibrary::Acquire();
  if (!open->library->Up()) return nullptr;
  open->file = file.string();
  open->font = TTF_OpenFont(open->file.c_str(), pixelSize);
  if (!open->font) return nullptr;
  if (embolden) TTF_SetFontStyle(open->font, TTF_STYLE_BOLD);
  // Dead entries are swept only here, when a new font has opened, which is why OpenFiles skips
  // expired ones.
  std::erase_if(fonts, [](const auto& e) { return e.second.expired(); });
  // Stored only after success, so a failed open is tried again on the next request.
  fonts[key] = open;
  return open;
}

Font::Font(int pixelSize, bool bold) : pixelSize_(std::max(pixelSize, 1)), bold_(bold) {
  std::optional<std::filesystem::path> file = FindDejaVuSans(bold);
  bool embolden = false;
  // Without the bold file, the regular one is thickened by SDL_ttf; the flag is part of the key,
  // so plain text never shares that styled handle.
  if (!file && bold) {
    file = FindDejaVuSans(false);
    embolden = true;
  }
  if (file) open_ = Share(*file, pixelSize_, embolden);
}

bool Font::Loaded() const {
  return open_ && open_->font;
}

const std::string& Font::File() const {
  static const std::string none;
  return open_ ? open_->file : none;
}

_TTF_Font* Font::Handle() const {
  return open_ ? open_->font : nullptr;
}

int Font::LineHeight() const {
  return Loaded() ? TTF_FontLineSkip(open_->font) : 0;
}

TextSize Font::Measure(std::string_view utf8) const {
  TextSize size;
  if (!Loaded() || utf8.empty()) return size;
  // SDL_ttf needs a terminating zero, which a string_view does not promise.
  std::string text(utf8);
  TTF_SizeUTF8(open_->font, text.c_str(), &size.width, &size.height);
  return size;
}

}  // namespace frontend

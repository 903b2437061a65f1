// Text in DejaVu Sans through SDL_ttf. SDL_ttf is started once for the process while any font is
// open (counted), and each font file at each pixel size is opened once and shared by every Font
// that asks for it. The font is looked up under the resource folder's Fonts/ first, then at its
// Debian path.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace frontend {

struct TextSize {
  int width = 0;
  int height = 0;
};

class Font {
 public:
  // Where DejaVu Sans (or its bold face) is; none when it is nowhere to be found.
  static std::optional<std::filesystem::path> FindDejaVuSans(bool bold = false);
  // How many font files are open in the process, for tests of the sharing.
  static int OpenFiles();

  // The bold face comes from its own file when there is one, else it is emboldened by SDL_ttf.
  explicit Font(int pixelSize, bool bold = false);

  bool Loaded() const;
  int PixelSize() const { return pixelSize_; }
  bool Bold() const { return bold_; }
  // The file the glyphs come from; empty when none was found.
  const std::string& File() const;
  int LineHeight() const;
  TextSize Measure(std::string_view utf8) const;
  // The open SDL_ttf font, shared: whoever changes its outline or wrap alignment puts it back.
  _TTF_Font* Handle() const;

 private:
  struct Open;
  // The font file at a size, opened now or shared with the Fonts that already have it.
  static std::shared_ptr<Open> Share(const std::filesystem::path& file, int pixelSize, bool embolden);

  std::shared_ptr<Open> open_;
  int pixelSize_;
  bool bold_;
};

}  // namespace frontend

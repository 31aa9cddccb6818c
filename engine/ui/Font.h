#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// A TrueType font baked into a signed-distance atlas (stb_truetype), so text
/// stays sharp at any size. Covers printable ASCII and Latin-1 plus a few
/// symbols; anything else shows as '?'. Metrics are in pixels at BaseSize().
class Font {
 public:
  enum class Style { Normal = 0, Bold = 1 };

  struct Glyph {
    Vec2 offset;  // lower-left corner of the quad from the pen on the baseline (y up)
    Vec2 size;
    UiRect uv;
    float advance = 0;
  };

  /// DejaVu Sans (or Bold) from the fonts-dejavu-core package, built once;
  /// null when the font file is missing (reported once).
  static std::shared_ptr<Font> Get(Style style);
  /// Builds a font from a TrueType file; null with `error` filled when it cannot.
  static std::shared_ptr<Font> LoadFile(const std::string& path, std::string& error);

  float BaseSize() const { return baseSize_; }
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }  // negative: below the baseline
  float LineGap() const { return lineGap_; }
  /// The glyph of a code point, or of '?' when the font has none.
  const Glyph& Find(uint32_t codepoint) const;
  /// Extra advance between two code points.
  float Kerning(uint32_t left, uint32_t right) const;
  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

 private:
  Font() = default;
  bool Build(std::string& error);

  std::vector<unsigned char> data_;
  void* info_ = nullptr;  // stbtt_fontinfo
  float baseSize_ = 48;
  float scale_ = 1;
  float ascent_ = 0;
  float descent_ = 0;
  float lineGap_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::shared_ptr<Texture> atlas_;
};

}  // namespace engine

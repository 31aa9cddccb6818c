/*
 * Loads a TrueType file and bakes a fixed set of characters into one distance-field texture, along
 * with the metrics needed to place them. LoadFile reads the bytes and Build does the rest in
 * order: set up stb, render each glyph, pack the bitmaps, then copy them into the atlas, whose
 * height is known only after packing. Get keeps one shared font per style behind a mutex. The
 * file's bytes and stb's info live as long as the font, because Kerning still reads them.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <mutex>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Budgets.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kPadding = 5;             // distance-field pixels around each glyph
constexpr unsigned char kOnEdge = 128;  // field value on the outline
constexpr int kAtlasWidth = 1024;

std::vector<uint32_t> CodePoints() {
  std::vector<uint32_t> points;
  for (uint32_t c = 32; c < 127; ++c) points.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) points.push_back(c);
  for (uint32_t c : {0x20AC, 0x2026, 0x2022, 0x2013, 0x2014, 0x2019, 0x201C, 0x201D, 0x2190, 0x2192, 0x2212, 0x2605}) {
    points.push_back(c);
  }
  return points;
}

const char* FontPath(Font::Style style) {
  return style == Font::Style::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace

Font::~Font() { delete static_cast<stbtt_fontinfo*>(info_); }

std::shared_ptr<Font> Font::Get(Style style) {
  static std::mutex mutex;
  static std::shared_ptr<Font> fonts[2];
  static bool tried[2] = {false, false};
  const int index = style == Style::Bold ? 1 : 0;
  std::lock_guard<std::mutex> lock(mutex);
  if (!tried[index]) {
    // Set before loading, so a failed load is neither retried nor logged again; later calls get
    // the same null.
    tried[index] = true;
    std::string error;
    fonts[index] = LoadFile(FontPath(style), error);
    if (!fonts[index]) Log::Error("text is not drawn: " + error + " (the fonts-dejavu-core package provides it)");
  }
  return fonts[index];
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string& error) {
  const BoundedFile::Result read = BoundedFile::Read(path, budget::kAssetFileBytes);
  if (!read.Ok()) {
    error = "cannot open the font " + path + ": " + read.problem;
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  // stb does not copy the file: its info points into this buffer, which must not be changed or
  // freed while the font lives.
  font->data_.assign(read.bytes.begin(), read.bytes.end());
  if (!font->Build(error)) {
    error = path + ": " + error;
    return nullptr;
  }
  return font;
}

bool Font::Build(std::string& error) {
  auto* info = new stbtt_fontinfo();
  // Owned by the font from here on, so the destructor frees it on the failing returns below too.
  info_ = info;
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(info, data_.data(), offset)) {
    error = "not a TrueType font";
    return false;
  }
  scale_ = stbtt_ScaleForPixelHeight(info, baseSize_);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineGap_ = static_cast<float>(lineGap) * scale_;

  struct Baked {
    uint32_t codepoint;
    int width, height, xoff, yoff;
    unsigned char* pixels;
  };
  std::vector<Baked> baked;
  for (uint32_t codepoint : CodePoints()) {
    // Index 0 means the font lacks the character. Without an entry, Find answers with '?' instead
    // of an empty box.
    if (!stbtt_FindGlyphIndex(info, static_cast<int>(codepoint))) continue;
    Baked glyph{codepoint, 0, 0, 0, 0, nullptr};
    // The field drops by 128 / 5 = 25.6 per pixel outwards, so it reaches 0 just at the edge of
    // the padding.
    glyph.pixels = stbtt_GetCodepointSDF(info, scale_, static_cast<int>(codepoint), kPadding, kOnEdge,
                                         static_cast<float>(kOnEdge) / kPadding, &glyph.width, &glyph.height,
                                         &glyph.xoff, &glyph.yoff);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(codepoint), &advance, &bearing);
    // Recorded even when there is no bitmap, as for a space, which then draws nothing but still
    // moves the pen.
    glyphs_[codepoint].advance = static_cast<float>(advance) * scale_;
    baked.push_back(glyph);
  }

  // Shelf packing, rows from the bottom of the atlas up.
  int x = 0, y = 0, shelf = 0;
  std::vector<std::pair<int, int>> places;
  for (const Baked& glyph : baked) {
    // The extra pixel keeps neighbours apart, so filtering at a glyph's edge does not pick up the
    // next one.
    if (x + glyph.width + 1 > kAtlasWidth) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    places.emplace_back(x, y);
    x += glyph.width + 1;
    shelf = std::max(shelf, glyph.height);
  }
  // Doubles until the last shelf fits: 300 rows needed gives 512.
  int height = 64;
  while (height < y + shelf + 1) height *= 2;

  std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasWidth) * height, 0);
  for (size_t i = 0; i < baked.size(); ++i) {
    const Baked& glyph = baked[i];
    Glyph& out = glyphs_[glyph.codepoint];
    if (glyph.pixels) {
      const auto [gx, gy] = places[i];
      // stb's rows run top down; the atlas's bottom up.
      for (int row = 0; row < glyph.height; ++row) {
        std::copy_n(glyph.pixels + static_cast<size_t>(row) * glyph.width, glyph.width,
                    pixels.begin() + static_cast<long>((gy + glyph.height - 1 - row) * kAtlasWidth + gx));
      }
      // stb measures yoff down from the baseline to the bitmap's top, while the offset here points
      // up to its bottom. With yoff -40 and height 50 the bottom lies 10 below the baseline, so y
      // is -10.
      out.offset = {static_cast<float>(glyph.xoff), -static_cast<float>(glyph.yoff + glyph.height)};
      out.size = {static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
      out.uv = {static_cast<float>(gx) / kAtlasWidth, static_cast<float>(gy) / static_cast<float>(height),
                static_cast<float>(glyph.width) / kAtlasWidth,
                static_cast<float>(glyph.height) / static_cast<float>(height)};
      stbtt_FreeSDF(glyph.pixels, nullptr);
    }
  }
  atlas_ = std::make_shared<Texture>(kAtlasWidth, height, Texture::Format::Alpha8, std::move(pixels));
  atlas_->SetWrapMode(Texture::Wrap::Clamp);
  atlas_->SetMipmaps(false);
  // Find falls back on this entry with at(), which would throw if it were absent.
  if (!glyphs_.count('?')) {
    error = "the font has no '?' glyph";
    return false;
  }
  return true;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
  auto found = glyphs_.find(codepoint);
  return found != glyphs_.end() ? found->second : glyphs_.at('?');
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  // stb answers in unscaled font units; scale_ turns them into pixels at the base size.
  return static_cast<float>(stbtt_GetCodepointKernAdvance(static_cast<const stbtt_fontinfo*>(info_),
                                                          static_cast<int>(left), static_cast<int>(right))) *
         scale_;
}

}  // namespace engine

/*
 * Turns a label's UTF-8 text into textured quads, one for each glyph that has a width. Populate
 * has Layout decode the string, split it at newlines and wrap it to the rectangle, then places the
 * lines by the alignment. Widths are summed in atlas pixels and become canvas units through one
 * factor, font size over the font's base size; measuring and drawing must use the same factor, or
 * aligned lines would sit off.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(Text, Text);

namespace {

/// Decodes UTF-8; malformed bytes become U+FFFD (drawn as '?').
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the sequence length; 0 marks a byte that cannot start a
    // character.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Masks off the length bits; each continuation byte then adds six more. For the bytes C3 A9,
    // C3 & 1F gives 3, and 3 << 6 | 29 gives E9 (all hex).
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next >> 6) == 2;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    out.push_back(valid ? codepoint : 0xFFFD);
    // After a bad sequence only its lead byte is skipped, so a good character right behind it is
    // still decoded.
    i += valid ? length : 1;
  }
  return out;
}

float Advance(const Font& font, const std::u32string& characters, size_t begin, size_t end) {
  float width = 0;
  for (size_t i = begin; i < end; ++i) {
    width += font.Find(characters[i]).advance;
    if (i + 1 < end) width += font.Kerning(characters[i], characters[i + 1]);
  }
  return width;
}

}  // namespace

std::vector<Text::Line> Text::Layout(const Font& font, float unitsPerPixel, float maxWidth) const {
  std::vector<Line> lines;
  const std::u32string all = Decode(text_);
  size_t start = 0;
  // With <=, empty text still gives one empty line, and a final newline gives an empty last line.
  while (start <= all.size()) {
    size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    // Greedy word wrap within one paragraph.
    size_t lineStart = start;
    while (true) {
      size_t lineEnd = end;
      if (wrap_ && maxWidth > 0 && Advance(font, all, lineStart, end) * unitsPerPixel > maxWidth) {
        // Tries each space, and the end, as a break and keeps the last that fits. The first one
        // past the line start is taken even when too wide, so a long word stays whole and the line
        // always advances. With room for 5 characters of equal width, "aa bb cc" breaks at index 5
        // into "aa bb" and "cc".
        size_t fit = lineStart;
        for (size_t i = lineStart; i <= end; ++i) {
          if (i == end || all[i] == U' ') {
            if (Advance(font, all, lineStart, i) * unitsPerPixel > maxWidth && fit > lineStart) break;
            fit = i;
          }
        }
        if (fit > lineStart && fit < end) lineEnd = fit;
      }
      std::u32string characters = all.substr(lineStart, lineEnd - lineStart);
      const float width = Advance(font, characters, 0, characters.size()) * unitsPerPixel;
      lines.push_back({std::move(characters), width});
      if (lineEnd >= end) break;
      lineStart = lineEnd + 1;  // the space the line broke at
    }
    start = end + 1;
  }
  return lines;
}

float Text::PreferredWidth() const {
  const std::shared_ptr<Font> font = Font::Get(fontStyle_);
  if (!font) return 0;
  float widest = 0;
  // A maximum width of 0 turns wrapping off in Layout.
  for (const Line& line : Layout(*font, fontSize_ / font->BaseSize(), 0)) widest = std::max(widest, line.width);
  return widest;
}

void Text::Populate(const UiSpace& space, float alpha, ScreenGeometry& out) {
  const Color color = DrawColor(alpha);
  if (color.a <= 0 || text_.empty() || fontSize_ <= 0) return;
  const std::shared_ptr<Font> font = Font::Get(fontStyle_);
  if (!font) return;
  float k = fontSize_ / font->BaseSize();  // canvas units per atlas pixel
  const UiRect& rect = space.rect;
  std::vector<Line> lines = Layout(*font, k, rect.width);
  if (shrinkToFit_ && !wrap_) {
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    if (widest > rect.width && rect.width > 0) {
      // Widths grow in proportion to k, so one step is enough: 200 wide in a 150 rectangle scales
      // k by 0.75. Layout runs again because the alignment below reads the line widths.
      k *= rect.width / widest;
      lines = Layout(*font, k, rect.width);
    }
  }
  const float lineHeight = (font->Ascent() - font->Descent() + font->LineGap()) * k * lineSpacing_;
  // The gap after the last line is taken off, so it does not push the block off centre.
  const float blockHeight = lineHeight * static_cast<float>(lines.size()) - font->LineGap() * k * lineSpacing_;

  // Relies on the order of Alignment: MiddleRight is 5, which gives column 2 and row 1.
  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;
  const float top = row == 0   ? rect.y + rect.height
                    : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                               : rect.y + blockHeight;
  float baseline = top - font->Ascent() * k;

  const Vec4 rgba{color.r, color.g, color.b, color.a};
  const Vec4 shape{0, 0, 0, static_cast<float>(ScreenShading::Distance)};
  for (const Line& line : lines) {
    float pen = column == 0   ? rect.x
                : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                              : rect.x + rect.width - line.width;
    for (size_t i = 0; i < line.characters.size(); ++i) {
      const Font::Glyph& glyph = font->Find(line.characters[i]);
      if (glyph.size.x > 0) {
        const Vec2 low = Vec2{pen, baseline} + glyph.offset * k;
        const Vec2 high = low + glyph.size * k;
        const uint32_t first = out.Begin(font->Atlas());
        out.AddVertex({space.ToScreen(low), glyph.uv.Min(), rgba, {0, 0}, shape});
        out.AddVertex(
            {space.ToScreen({high.x, low.y}), {glyph.uv.x + glyph.uv.width, glyph.uv.y}, rgba, {0, 0}, shape});
        out.AddVertex({space.ToScreen(high), glyph.uv.Max(), rgba, {0, 0}, shape});
        out.AddVertex(
            {space.ToScreen({low.x, high.y}), {glyph.uv.x, glyph.uv.y + glyph.uv.height}, rgba, {0, 0}, shape});
        out.AddTriangle(first, first + 1, first + 2);
        out.AddTriangle(first, first + 2, first + 3);
      }
      // Advances even when no quad was drawn, as for a space, and adds kerning just as Advance
      // does, so the drawn line matches its measured width.
      pen += glyph.advance * k;
      if (i + 1 < line.characters.size()) pen += font->Kerning(line.characters[i], line.characters[i + 1]) * k;
    }
    baseline -= lineHeight;
  }
}

}  // namespace engine

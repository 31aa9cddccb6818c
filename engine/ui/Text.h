#pragma once
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A label: UTF-8 text in DejaVu Sans (or Bold), `fontSize` canvas units
/// high, laid out in its rectangle by `alignment`; with wrapping, lines break
/// between words to fit the width ('\n' always breaks); without, a label that
/// may shrink draws at a smaller size when its text is wider than its
/// rectangle (a counter that grows a digit). Labels are not
/// raycast targets unless asked, so they never catch a press meant for what
/// lies under them (a button's image, a touch area).
class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }

  enum class Alignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  Font::Style FontStyle() const { return fontStyle_; }
  void SetFontStyle(Font::Style style) { fontStyle_ = style; }
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  bool ShrinkToFit() const { return shrinkToFit_; }
  void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

  /// Width of the widest line without wrapping, in canvas units (0 without the font).
  float PreferredWidth() const;

  void Populate(const UiSpace& space, float alpha, ScreenGeometry& out) override;

  void Fields(FieldVisitor& f) override {
    Graphic::Fields(f);
    f("text", text_)("fontSize", fontSize_)("fontStyle", fontStyle_)("alignment", alignment_)("wrap", wrap_);
    f("lineSpacing", lineSpacing_)("shrinkToFit", shrinkToFit_);
  }

 private:
  struct Line {
    std::u32string characters;
    float width;
  };
  std::vector<Line> Layout(const Font& font, float unitsPerPixel, float maxWidth) const;

  std::string text_;
  float fontSize_ = 40;
  Font::Style fontStyle_ = Font::Style::Normal;
  Alignment alignment_ = Alignment::MiddleCenter;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool shrinkToFit_ = false;
};

}  // namespace engine

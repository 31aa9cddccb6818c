#pragma once
#include "engine/render/SharedAsset.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A filled rectangle: a colour, optionally a texture, optionally rounded
/// corners. A filled image shows only `fillAmount` of itself, growing from its
/// fill origin: horizontally (origin 0 left, 1 right), vertically (0 bottom,
/// 1 top) or as a sweep around its centre (0 bottom, 1 right, 2 top, 3 left;
/// clockwise or not).
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

  Texture* GetTexture() const { return texture_.Get(); }
  void SetTexture(SharedAsset<Texture> texture) { texture_ = std::move(texture); }
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float FillAmount() const { return fillAmount_; }
  /// Kept within 0..1.
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  /// Corner radius in canvas units (0: square corners).
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }

  /// The part of its rectangle a filled image shows, in local units (the whole
  /// rectangle when not filled); for a radial fill, the bounding rectangle of the sweep's angle only.
  UiRect FilledRect(const UiRect& rect) const;

  void Populate(const UiSpace& space, float alpha, ScreenGeometry& out) override;

  void Fields(FieldVisitor& f) override {
    Graphic::Fields(f);
    // "type" names the component in data files, so the image type is authored as "imageType".
    f("texture", texture_)("imageType", type_)("fillMethod", fillMethod_)("fillOrigin", fillOrigin_);
    f("fillAmount", fillAmount_)("fillClockwise", fillClockwise_)("cornerRadius", cornerRadius_);
  }

 private:
  void AddRadial(const UiSpace& space, const Color& color, ScreenGeometry& out) const;

  SharedAsset<Texture> texture_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  float cornerRadius_ = 0;
};

}  // namespace engine

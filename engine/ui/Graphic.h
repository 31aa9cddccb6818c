#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/render/ScreenGeometry.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class RectTransform;

/// Something drawn on a canvas, filling its object's RectTransform. A graphic
/// that is a raycast target catches the pointer anywhere in its rectangle,
/// even where its colour is fully transparent (invisible touch areas).
class Graphic : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  /// Multiplied into the colour when drawn (a button's pressed look); not authored.
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  RectTransform* GetRectTransform() const;

  /// Adds its triangles for the frame `space`, faded by `alpha` (its groups' alpha).
  virtual void Populate(const UiSpace& space, float alpha, ScreenGeometry& out) = 0;

  void Fields(FieldVisitor& f) override { f("color", color_)("raycastTarget", raycastTarget_); }

 protected:
  Color DrawColor(float alpha) const;

  /// One quad: `part` (local units) of the frame's rectangle, with texture
  /// coordinates `uv`; corners rounded by `cornerRadius` (local units) measured
  /// on the whole rectangle.
  static void AddQuad(ScreenGeometry& out, const UiSpace& space, const UiRect& part, const UiRect& uv,
                      const Color& color, float cornerRadius, const std::shared_ptr<Texture>& texture);
  /// A vertex at `local` (local units) with the rounding of the whole rectangle.
  static ScreenVertex Vertex(const UiSpace& space, const Vec2& local, const Vec2& uv, const Color& color,
                             float cornerRadius);

 private:
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  bool raycastTarget_ = true;
};

}  // namespace engine

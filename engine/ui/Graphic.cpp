/*
 * Shared drawing helpers for graphics: they combine the colours and turn a rectangle in local
 * units into two triangles in screen pixels. AddQuad builds its corners through Vertex, which also
 * stores what corner rounding needs.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float alpha) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alpha};
}

ScreenVertex Graphic::Vertex(const UiSpace& space, const Vec2& local, const Vec2& uv, const Color& color,
                             float cornerRadius) {
  const UiRect whole = space.ScreenRect();
  const Vec2 position = space.ToScreen(local);
  // The smaller axis scale keeps corners circular when the frame is stretched: a radius of 10 at
  // scale (2, 3) becomes 20 pixels.
  const float radius = cornerRadius * std::min(std::fabs(space.scale.x), std::fabs(space.scale.y));
  // The offset from the centre and the half size describe the whole frame, so a quad covering just
  // a part is still rounded at the frame's corners.
  return {position,
          uv,
          {color.r, color.g, color.b, color.a},
          position - whole.Center(),
          {whole.width * 0.5f, whole.height * 0.5f, radius, static_cast<float>(ScreenShading::Color)}};
}

void Graphic::AddQuad(ScreenGeometry& out, const UiSpace& space, const UiRect& part, const UiRect& uv,
                      const Color& color, float cornerRadius, const std::shared_ptr<Texture>& texture) {
  if (part.width <= 0 || part.height <= 0) return;
  const uint32_t first = out.Begin(texture);
  out.AddVertex(Vertex(space, part.Min(), uv.Min(), color, cornerRadius));
  out.AddVertex(Vertex(space, {part.x + part.width, part.y}, {uv.x + uv.width, uv.y}, color, cornerRadius));
  out.AddVertex(Vertex(space, part.Max(), uv.Max(), color, cornerRadius));
  out.AddVertex(Vertex(space, {part.x, part.y + part.height}, {uv.x, uv.y + uv.height}, color, cornerRadius));
  // Corners run from the lower left through the lower right, and both triangles share the diagonal
  // to the upper right.
  out.AddTriangle(first, first + 1, first + 2);
  out.AddTriangle(first, first + 2, first + 3);
}

}  // namespace engine

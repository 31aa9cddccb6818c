/*
 * Turns an image's rectangle, colour, texture and fill settings into screen geometry. Populate
 * drops invisible images, then takes one of two paths: a radial fill becomes a triangle fan built
 * by AddRadial, and everything else becomes one quad cut down by FilledRect. Both paths derive
 * texture coordinates from the uncut rectangle, so filling reveals the texture instead of
 * squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(Image, Image);

namespace {

UiRect TextureCoordinates(const UiRect& whole, const UiRect& part) {
  // A rectangle without area would divide by zero, so it maps to the full texture.
  if (whole.width == 0 || whole.height == 0) return {0, 0, 1, 1};
  return {(part.x - whole.x) / whole.width, (part.y - whole.y) / whole.height, part.width / whole.width,
          part.height / whole.height};
}

}  // namespace

UiRect Image::FilledRect(const UiRect& rect) const {
  if (type_ != Type::Filled || fillMethod_ == FillMethod::Radial360) return rect;
  // Clamped here too, because Fields hands the visitor the member itself, bypassing the setter.
  const float amount = Clamp01(fillAmount_);
  UiRect part = rect;
  if (fillMethod_ == FillMethod::Horizontal) {
    part.width = rect.width * amount;
    // Anchors the part to the far edge: width 200 at amount 0.25 gives a part 50 wide starting at
    // x + 150.
    if (fillOrigin_ == 1) part.x = rect.x + rect.width - part.width;
  } else {
    part.height = rect.height * amount;
    if (fillOrigin_ == 1) part.y = rect.y + rect.height - part.height;
  }
  return part;
}

void Image::Populate(const UiSpace& space, float alpha, ScreenGeometry& out) {
  const Color color = DrawColor(alpha);
  if (color.a <= 0) return;
  if (type_ == Type::Filled && fillMethod_ == FillMethod::Radial360) {
    AddRadial(space, color, out);
    return;
  }
  const UiRect part = FilledRect(space.rect);
  AddQuad(out, space, part, TextureCoordinates(space.rect, part), color, cornerRadius_, texture_.Share());
}

void Image::AddRadial(const UiSpace& space, const Color& color, ScreenGeometry& out) const {
  const float amount = Clamp01(fillAmount_);
  if (amount <= 0) return;
  const UiRect& rect = space.rect;
  const Vec2 centre = rect.Center();
  const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
  if (half.x <= 0 || half.y <= 0) return;
  static constexpr float kStartDegrees[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStartDegrees[std::clamp(fillOrigin_, 0, 3)];
  const float sweep = amount * 360.0f;
  const float direction = fillClockwise_ ? -1.0f : 1.0f;

  // The sweep's edge follows the rectangle's border: its two ends and every corner between.
  std::vector<float> steps{0.0f, sweep};
  for (const Vec2 corner :
       {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}}) {
    // Turns each corner's angle into degrees travelled from the start. From the bottom going
    // clockwise, the lower-left corner of a square lies at (-135 + 90) * -1 = 45.
    float s = (std::atan2(corner.y, corner.x) * kRad2Deg - start) * direction;
    // fmod keeps the sign of its input, so adding 360 and reducing again brings -135 to 225.
    s = std::fmod(std::fmod(s, 360.0f) + 360.0f, 360.0f);
    // Strict bounds keep a corner that coincides with an end of the sweep from being added twice.
    if (s > 0 && s < sweep) steps.push_back(s);
  }
  std::sort(steps.begin(), steps.end());

  const std::shared_ptr<Texture> texture = texture_.Share();
  const auto vertexAt = [&](const Vec2& local) {
    return Vertex(space, local, {(local.x - rect.x) / rect.width, (local.y - rect.y) / rect.height}, color,
                  cornerRadius_);
  };
  const uint32_t first = out.Begin(texture);
  out.AddVertex(vertexAt(centre));
  for (const float s : steps) {
    const float angle = (start + direction * s) * kDeg2Rad;
    const Vec2 ray{std::cos(angle), std::sin(angle)};
    // The nearer border wins: with half sizes 100 and 50, a 45 degree ray reaches min(141, 70.7).
    // The 1e-6 test avoids dividing by almost zero on axis-parallel rays.
    const float reach = std::min(std::fabs(ray.x) > 1e-6f ? half.x / std::fabs(ray.x) : 1e30f,
                                 std::fabs(ray.y) > 1e-6f ? half.y / std::fabs(ray.y) : 1e30f);
    out.AddVertex(vertexAt(centre + ray * reach));
  }
  // The centre is vertex `first` and the border points follow it in sweep order, so n points make
  // n - 1 triangles.
  for (uint32_t i = 1; i < steps.size(); ++i) out.AddTriangle(first, first + i, first + i + 1);
}

}  // namespace engine

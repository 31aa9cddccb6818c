/*
 * Runs one floating number: Show sets its text, colour and starting point, then Update moves and
 * fades it by age until it destroys its own object.
 */
#include "ui/FloatingNumber.h"

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"

THRONG_COMPONENT(FloatingNumber, FloatingNumber);

namespace {
constexpr engine::Color kGrowing{0.55f, 1.0f, 0.55f, 1};
constexpr engine::Color kShrinking{1.0f, 0.45f, 0.4f, 1};
}  // namespace

std::string FloatingNumber::Caption(int change) {
  // Widened before negating, because the lowest int has no positive counterpart.
  return (change < 0 ? "\u2212" + std::to_string(-static_cast<long long>(change)) : "+" + std::to_string(change));
}

void FloatingNumber::Show(const engine::Vec3& point, const std::string& caption, bool growing) {
  start_ = point;
  age_ = 0;
  if (text) {
    text->SetText(caption);
    text->SetColor(growing ? kGrowing : kShrinking);
  }
  if (place) {
    place->anchor = nullptr;
    place->offset = point;
    place->Place();
  }
}

void FloatingNumber::Update() {
  age_ += engine::Time::DeltaTime();
  // A life of zero or less counts as already over, which also avoids dividing by zero.
  const float t = seconds > 0 ? age_ / seconds : 1;
  if (t >= 1) {
    engine::Destroy(&GetGameObject());
    return;
  }
  if (place) place->offset = start_ + engine::kUp * (rise * t);
  if (text) {
    engine::Color color = text->GetColor();
    // Fades slowly at first: halfway through, alpha is still 0.75.
    color.a = 1 - t * t;
    text->SetColor(color);
  }
}

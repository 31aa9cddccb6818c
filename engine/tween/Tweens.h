#pragma once
// Creating tweens on the current world. Each returns a handle to a tween that
// starts moving in the next tween step (or in this frame's, when created before
// it) and reads its start values once its delay has passed.
//
// Building a tween of any property on Value: the target handle decides liveness
// and the getter and setter run only while it is set, so they may use it freely.
//   engine::Ref<CanvasGroup> group(&canvasGroup);
//   engine::Tweens::Value<float>(group, [group] { return group->Alpha(); },
//                                [group](float alpha) { group->SetAlpha(alpha); }, 1.0f, 0.5f);
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Tweens {
 public:
  /// World position.
  static Tween Move(Transform& transform, const Vec3& to, float duration);
  static Tween LocalMove(Transform& transform, const Vec3& to, float duration);
  /// World rotation to Euler degrees, each axis the short way round.
  static Tween Rotate(Transform& transform, const Vec3& toEuler, float duration);
  static Tween LocalRotate(Transform& transform, const Vec3& toEuler, float duration);
  /// Local scale.
  static Tween Scale(Transform& transform, const Vec3& to, float duration);

  /// Any value that can be blended (float, Vec2, Vec3, Vec4, Color).
  template <class T>
  static Tween Value(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
                     std::type_identity_t<std::function<void(T)>> setter, T to, float duration);

  /// The base of all tweens: `begin` when it starts moving, `apply(eased progress)` after.
  static Tween Custom(Ref<Object> target, std::function<void()> begin, std::function<void(float)> apply,
                      float duration);

  static Sequence CreateSequence();

  /// Active top-level tweens and sequences of the current world.
  static int ActiveCount();
};

namespace detail {
inline float Blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Blend(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 Blend(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec4 Blend(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Color Blend(const Color& a, const Color& b, float t) {
  return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
}  // namespace detail

template <class T>
Tween Tweens::Value(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
  auto from = std::make_shared<T>(to);
  return Custom(
      target, [from, getter] { *from = getter(); },
      [from, setter, to](float t) { setter(detail::Blend(*from, to, t)); }, duration);
}

}  // namespace engine

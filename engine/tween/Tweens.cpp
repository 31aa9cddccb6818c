/*
 * Builds tweens from pairs of closures and registers them with the current world's TweenSystem,
 * returning handles made from the new record's id. The move, scale and rotate factories all end in
 * Custom: a begin closure samples the start value, and an apply closure blends from it and writes
 * to the transform. The closures hold a Ref rather than the transform itself.
 */
#include "engine/tween/Tweens.h"

#include "engine/object/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Per-axis targets that reach `to` the short way from `from`.
Vec3 ShortestEuler(const Vec3& from, const Vec3& to) {
  // From 350 to 10 the delta is +20, so the target becomes 370 and a plain blend passes through
  // 360 instead of turning back through 180.
  return {from.x + DeltaAngle(from.x, to.x), from.y + DeltaAngle(from.y, to.y), from.z + DeltaAngle(from.z, to.z)};
}

Tween RotateTween(Transform& transform, const Vec3& toEuler, float duration, bool local) {
  Ref<Transform> ref(&transform);
  // Begin and apply are separate closures, so the end points live on the heap where both reach the
  // same values.
  auto from = std::make_shared<Vec3>();
  auto to = std::make_shared<Vec3>();
  return Tweens::Custom(
      ref,
      [ref, from, to, toEuler, local] {
        *from = local ? ref->LocalEulerAngles() : ref->EulerAngles();
        *to = ShortestEuler(*from, toEuler);
      },
      [ref, from, to, local](float t) {
        const Quat rotation = Euler(detail::Blend(*from, *to, t));
        local ? ref->SetLocalRotation(rotation) : ref->SetRotation(rotation);
      },
      duration);
}
}  // namespace

Tween Tweens::Custom(Ref<Object> target, std::function<void()> begin, std::function<void(float)> apply,
                     float duration) {
  TweenSystem& system = World::Current().GetSystem<TweenSystem>();
  return Tween(system.CreateTweener(target.id, std::move(begin), std::move(apply), duration).id);
}

Sequence Tweens::CreateSequence() { return Sequence(World::Current().GetSystem<TweenSystem>().CreateSequence().id); }

int Tweens::ActiveCount() {
  // Goes through Current() so that asking for the count does not create a system.
  TweenSystem* system = TweenSystem::Current();
  return system ? system->ActiveCount() : 0;
}

Tween Tweens::Move(Transform& transform, const Vec3& to, float duration) {
  Ref<Transform> ref(&transform);
  return Value<Vec3>(
      ref, [ref] { return ref->Position(); }, [ref](Vec3 p) { ref->SetPosition(p); }, to, duration);
}

Tween Tweens::LocalMove(Transform& transform, const Vec3& to, float duration) {
  Ref<Transform> ref(&transform);
  return Value<Vec3>(
      ref, [ref] { return ref->LocalPosition(); }, [ref](Vec3 p) { ref->SetLocalPosition(p); }, to, duration);
}

Tween Tweens::Scale(Transform& transform, const Vec3& to, float duration) {
  Ref<Transform> ref(&transform);
  return Value<Vec3>(
      ref, [ref] { return ref->LocalScale(); }, [ref](Vec3 s) { ref->SetLocalScale(s); }, to, duration);
}

Tween Tweens::Rotate(Transform& transform, const Vec3& toEuler, float duration) {
  return RotateTween(transform, toEuler, duration, false);
}

Tween Tweens::LocalRotate(Transform& transform, const Vec3& toEuler, float duration) {
  return RotateTween(transform, toEuler, duration, true);
}

}  // namespace engine

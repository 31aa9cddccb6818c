#include "level/Money.h"

#include <algorithm>

#include "crowd/Player.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/GameData.h"
#include "game/GameSounds.h"

THRONG_COMPONENT(Money, Money);

namespace {
constexpr float kFlightStep = 0.3f;
}

void Money::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().GetComponent<Player>()) return;
  engine::Haptics::Play(engine::ImpactKind::Rigid);
  GameSounds::Play(GameSound::Coin, GetTransform().Position());
  if (collider) collider->SetEnabled(false);
  targetTransform = &other.GetTransform();
  if (cashEffect) cashEffect->spawnTransform = targetTransform;
  if (trailEffect) trailEffect->SetActive(true);
  engine::Transform& transform = GetTransform();
  engine::Tweens::LocalMove(transform, transform.Position() + engine::kUp, kFlightStep)
      .SetLink(this)
      .OnComplete([this] { MoveToPlayer(); });
}

void Money::MoveToPlayer() { StartRoutine(FlyOntoCollector()); }

// The second hop follows the collector as if parented to it, without being its
// child: a collector destroyed on the way (at the finish, say) would take the
// pick-up with it uncounted. Once the collector is gone the money counts at once.
engine::Routine Money::FlyOntoCollector() {
  const engine::Vec3 aboveCollector{0, 1, 0};
  engine::Vec3 start{0, 0, 0};
  if (const engine::Transform* collector = targetTransform.Get()) {
    start = collector->InverseTransformPoint(GetTransform().Position());
  }
  for (float t = 0; t < 1;) {
    const engine::Transform* collector = targetTransform.Get();
    if (!collector || collector->GetGameObject().IsDestroying()) break;
    t = std::min(1.0f, t + engine::Time::DeltaTime() / kFlightStep);
    const float eased = engine::ApplyEase(engine::Ease::OutQuad, t);
    GetTransform().SetPosition(collector->TransformPoint(start + (aboveCollector - start) * eased));
    if (t < 1) co_await engine::NextFrame();
  }
  DestroyMoney();
}

void Money::DestroyMoney() {
  OnUpdateCash().Invoke(costPerCash);
  OnCollectedAt().Invoke(GetTransform().Position(), costPerCash);
  GameData::Instance()->currentMoney += costPerCash;
  if (cashEffect) cashEffect->SpawnEffect();
  engine::Destroy(&GetGameObject());
}

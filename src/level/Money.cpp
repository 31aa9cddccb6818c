#include "level/Money.h"

#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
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

void Money::MoveToPlayer() {
  if (!targetTransform) {  // the collector is gone: the money still counts
    DestroyMoney();
    return;
  }
  GetTransform().SetParent(targetTransform.Get(), true);
  engine::Tweens::LocalMove(GetTransform(), {0, 1, 0}, kFlightStep).SetLink(this).OnComplete([this] { DestroyMoney(); });
}

void Money::DestroyMoney() {
  OnUpdateCash.Invoke(costPerCash);
  GameData::Instance()->currentMoney += costPerCash;
  if (cashEffect) cashEffect->SpawnEffect();
  engine::Destroy(&GetGameObject());
}

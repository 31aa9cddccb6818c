/*
 * Starting the component runs a routine that grows the icons in turn, 0.1 seconds apart, and then
 * calls Move, which tweens them all to the target together.
 */
#include "level/MoneyMoveTest.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

THRONG_COMPONENT(MoneyMoveTest, MoneyMoveTest);

namespace {
constexpr float kIconInterval = 0.1f;
constexpr float kIconTweenTime = 1.0f;
}  // namespace

void MoneyMoveTest::Start() { StartRoutine(Appear()); }

engine::Routine MoneyMoveTest::Appear() {
  for (size_t i = 0; i < moneyImage.size(); ++i) {
    co_await engine::WaitForSeconds(kIconInterval);
    if (engine::Image* icon = moneyImage[i].Get()) {
      engine::Tweens::Scale(icon->GetTransform(), {1, 1, 1}, kIconTweenTime);
    }
  }
  Move();  // no wait after the last icon: the late ones grow while they fly
}

void MoneyMoveTest::Move() {
  if (!target) return;
  // Read once: the icons head for where the target is now, even if it moves during the flight.
  const engine::Vec3 destination = target->GetTransform().Position();
  for (const auto& image : moneyImage) {
    if (image) engine::Tweens::Move(image->GetTransform(), destination, kIconTweenTime);
  }
}

/*
 * The mode picks what sets the animator flag at the start: a looping routine or a single call in
 * Awake. Separately, contact raises one of the character's events according to the trap type,
 * whatever the flag's state.
 */
#include "level/Trap.h"

#include "crowd/PlayerCollider.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(Trap, Trap);

namespace {
constexpr const char* kOn = "On";
}

void Trap::Awake() {
  if (trapAnimator) trapAnimator->SetEnabled(true);
  switch (trapMode) {
    case TrapMode::automatic:
      StartRoutine(Spike());
      break;
    case TrapMode::pushButton:
      // Starts opposite to the pushed state: with stateAfterPush false the trap begins on, and the
      // push turns it off.
      SetOn(!stateAfterPush);
      break;
    case TrapMode::constant:
      SetOn(true);
      break;
  }
}

void Trap::OnEnable() {
  // Depends on the button reference, not on trapMode.
  if (pushButton) WhileEnabled(pushButton->OnPushedButton.Subscribe(this, &Trap::TrapOn));
}

void Trap::SetOn(bool on) {
  if (trapAnimator) trapAnimator->SetBool(kOn, on);
}

void Trap::TrapOn() { SetOn(stateAfterPush); }

engine::Routine Trap::Spike() {
  for (;;) {
    if (!trapAnimator) co_return;
    SetOn(true);
    // Level time, not real time, so the spikes keep still while the game is paused.
    co_await engine::WaitForSeconds(trapAnimator->CurrentStateLength());
    co_await engine::WaitForSeconds(activeTime);
    // The animator may have gone during the waits, so it is tested again before use.
    if (!trapAnimator) co_return;
    SetOn(false);
    co_await engine::WaitForSeconds(trapAnimator->CurrentStateLength());
    co_await engine::WaitForSeconds(disableTime);
  }
}

void Trap::CharacterEntered(PlayerCollider& collider) {
  switch (trapType) {
    case TrapType::common:
      collider.OnCollideTrap.Invoke();
      break;
    case TrapType::voltage:
      collider.OnCollideVoltageTrap.Invoke();
      break;
    case TrapType::cage:
      collider.OnCollideCage.Invoke();
      break;
  }
}

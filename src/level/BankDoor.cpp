/*
 * Turns a crowd character's entry into the gate's trigger into the change from the first stage to
 * the second. The order matters: the team is counted and the gate opened before the end of the
 * stage is announced, and the stage itself switches last.
 */
#include "level/BankDoor.h"

#include "crowd/Crew.h"
#include "crowd/CrowdTrigger.h"
#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "game/CameraFollow.h"
#include "game/GameData.h"
#include "game/GameSounds.h"

THRONG_COMPONENT(BankDoor, BankDoor);

void BankDoor::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().GetComponent<Player>()) return;
  engine::Haptics::Play(engine::ImpactKind::Warning);
  GameSounds::Play(GameSound::BankDoor, GetTransform().Position());
  // The count is fixed at the moment of entry, and TeamAtGate returns it afterwards however the
  // crowd changes.
  standardMain = static_cast<int32_t>(Crew::Instance()->currentPlayers.size());
  CameraFollow::Instance()->CameraNewStage();
  OpenDoor();
  OnCompleteFirstStage().Invoke();  // listeners still see the first stage
  if (CrowdTrigger* trigger = engine::FindObjectOfType<CrowdTrigger>()) trigger->GetGameObject().SetActive(false);
  GameData::Instance()->SetGameStage2();
}

void BankDoor::OpenDoor() {
  if (doorCollider) doorCollider->SetEnabled(false);
  if (doorAnimator) doorAnimator->SetBool("Open", true);
}

void BankDoor::CloseDoor() {
  if (doorAnimator) doorAnimator->SetBool("Open", false);
}

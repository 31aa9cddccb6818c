#include "crowd/CrowdTrigger.h"

#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"

THRONG_COMPONENT(CrowdTrigger, CrowdTrigger);

void CrowdTrigger::OnTriggerEnter(engine::Collider& other) {
  if (Player* touched = other.GetGameObject().GetComponent<Player>()) {
    newPlayer = touched;
    if (touched->_characterType == CharacterType::none) {
      touched->JoinToPlayerTeam();
      // A dead free character does not join; reporting it would list a member that never arrives.
      if (touched->_characterType == CharacterType::playerTeam) OnAddedPlayer.Invoke(touched);
    }
  }
  if (other.GetGameObject().CompareTag("Finish")) {
    GameData::Instance()->IncreaseLevelData();
    engine::SceneManager::LoadScene("GameScene");
  }
}

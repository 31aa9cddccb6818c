/*
 * Runs a test panel whose buttons step the stored level number or load a neighbouring scene by
 * build index, while a label follows each level spawn. The label is subscribed on enabling and the
 * buttons on start, where the scene button with nowhere to go is also hidden. The level buttons
 * only change stored data; they do not ask Runtime to spawn anything.
 */
#include "game/UIManager.h"

#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "game/Runtime.h"

THRONG_COMPONENT(UIManager, UIManager);

namespace {
void Bind(const engine::Ref<engine::Button>& button, UIManager* owner, void (UIManager::*handler)(),
          std::vector<engine::Subscription>& held) {
  // An unset button is skipped, so a panel may carry only some of them.
  if (button) held.push_back(button->onClick.Subscribe(owner, handler));
}

int ActiveBuildIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }
}  // namespace

// Runtime announces its first spawn from its own Start, so a subscription made as late as this
// panel's Start could miss it.
void UIManager::OnEnable() { WhileEnabled(Runtime::OnSpawnLevel().Subscribe(this, &UIManager::ChangeLevelText)); }
void UIManager::Start() {
  Bind(leftButton, this, &UIManager::LoadLeftLevel, clicks_);
  Bind(rightButton, this, &UIManager::LoadRightLevel, clicks_);
  Bind(anotherLeftButton, this, &UIManager::LoadLeftScene, clicks_);
  Bind(anotherRightButton, this, &UIManager::LoadRightScene, clicks_);
  // The first and last variants have nothing further left or right.
  const std::string& scene = engine::SceneManager::GetActiveScene().name;
  if (scene == "GameScene v2") {
    engine::Log::Debug("a");
    if (anotherLeftButton) anotherLeftButton->GetGameObject().SetActive(false);
  }
  if (scene == "GameScene v3" && anotherRightButton) anotherRightButton->GetGameObject().SetActive(false);
}

void UIManager::LoadLeftLevel() { GameData::Instance()->DecreaseLevelData(); }
void UIManager::LoadRightLevel() { GameData::Instance()->IncreaseLevelData(); }

void UIManager::ChangeLevelText() {
  // Shows one more than the stored number: a stored 4 reads "Level: 5", while Runtime reports 4 to
  // analytics.
  if (levelText) levelText->SetText("Level: " + std::to_string(GameData::Level + 1));
}

// Loads only take effect next frame, so the second test still sees the scene the first one saw.
void UIManager::LoadLeftScene() {
  if (ActiveBuildIndex() == 2) engine::SceneManager::LoadScene(1);
  if (ActiveBuildIndex() == 3) engine::SceneManager::LoadScene(2);
}

// Goes from 1 to 2 and from 2 to 3; at any other index it does nothing.
void UIManager::LoadRightScene() {
  if (ActiveBuildIndex() == 2) engine::SceneManager::LoadScene(3);
  if (ActiveBuildIndex() == 1) engine::SceneManager::LoadScene(2);
}

#include "game/Runtime.h"

#include <cmath>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SocialAnalyticsClient.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "game/MobileAnalyticsEvents.h"
#include "game/SocialAnalyticsManager.h"

THRONG_COMPONENT(Runtime, Runtime);

namespace {
constexpr const char* kGameScene = "GameScene";
constexpr float kRestartFocalLength = 105.0f;

/// Reports to both services, and to neither while the social-network one is not initialised.
template <class Social, class Mobile>
void Report(Social social, Mobile mobile) {
  if (!engine::SocialAnalyticsClient::Instance().IsInitialized()) return;
  const std::string level = std::to_string(GameData::Level);
  (SocialAnalyticsManager::Instance()->*social)(level);
  (MobileAnalyticsEvents::Instance()->*mobile)(level);
}
}  // namespace

void Runtime::SpawnLevel() {
  const std::vector<engine::Prefab>* levels = levelContainer ? &levelContainer->Levels : nullptr;
  if (!levels || levels->empty()) {
    engine::Log::Error("the level runtime has no level templates to spawn");
    return;
  }
  const int count = static_cast<int>(levels->size());
  const int level = GameData::Level;
  if (level > count) {
    levelId = static_cast<float>(engine::Random::Range(0, count));
  } else {
    // Floored modulo in floats: level 0 is the last template, -1 the one before.
    const float t = static_cast<float>(level - 1);
    levelId = t - std::floor(t / static_cast<float>(count)) * static_cast<float>(count);
  }
  OnSpawnLevel().Invoke();
  const engine::Prefab& chosen = (*levels)[static_cast<size_t>(levelId)];
  if (engine::GameObject* original = chosen.Get()) {
    instantiatedLevel = engine::Instantiate(*original);
  } else {
    engine::Log::Error("level template " + std::to_string(static_cast<int>(levelId)) + " is missing");
  }
  if (camera) camera->SetTarget();
}

void Runtime::RestartScene() {
  if (camera) {
    if (auto* component = camera->GetComponent<engine::Camera>()) component->SetFocalLength(kRestartFocalLength);
  }
  GameData* data = GameData::Instance();
  data->_gameStage = GameStage::stage1;
  data->stageNumber = 1;
  const engine::Ref<engine::GameObject> old = instantiatedLevel;
  engine::Destroy(old.Get());
  instantiatedLevel = nullptr;
  if (!engine::World::Current().IsRoutineRunning(respawn_)) respawn_ = StartRoutine(SpawnLevelWhenGone(old));
}

// The level's own scene services (team manager, finish, bank door, ...) leave
// with it at the end of the frame; the new level wakes only after that, so its
// services take their places instead of finding the old ones still there.
engine::Routine Runtime::SpawnLevelWhenGone(engine::Ref<engine::GameObject> old) {
  do {
    co_await engine::NextFrame();
  } while (old);
  SpawnLevel();
}

void Runtime::OnStartLevel() {
  Report(&SocialAnalyticsManager::LogLevelStartEvent, &MobileAnalyticsEvents::StartLevelEvent);
}

void Runtime::OnWinRestartScene() {
  Report(&SocialAnalyticsManager::LogLevelCompleteEvent, &MobileAnalyticsEvents::LevelCompleteEvent);
  GameData::Instance()->IncreaseLevelData();
  engine::SceneManager::LoadScene(kGameScene);
}

void Runtime::OnLoseRestartScene() {
  Report(&SocialAnalyticsManager::LogLevelFailedEvent, &MobileAnalyticsEvents::LevelFailEvent);
  engine::SceneManager::LoadScene(kGameScene);
}

void Runtime::OnPauseRestartScene() {
  Report(&SocialAnalyticsManager::LogLevelRestartEvent, &MobileAnalyticsEvents::RestartLevelEvent);
  engine::SceneManager::LoadScene(kGameScene);
}

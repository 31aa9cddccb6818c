#include "game/Runtime.h"

#include <cmath>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SocialAnalyticsClient.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLoader.h"
#include "game/GameData.h"
#include "game/MobileAnalyticsEvents.h"
#include "game/SocialAnalyticsManager.h"
#include "generator/GeneratedLevels.h"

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
  const int count = levelContainer->Count();
  const int level = GameData::Level;
  levelId = level > count ? static_cast<float>(engine::Random::Range(0, count)) : ListedIndex(level, count);
  OnSpawnLevel().Invoke();
  const size_t index = static_cast<size_t>(levelId);
  if (index >= levels->size()) {
    instantiatedLevel = SpawnGenerated(static_cast<int>(index) + 1);
  } else if (engine::GameObject* original = (*levels)[index].Get()) {
    instantiatedLevel = engine::Instantiate(*original);
  } else {
    engine::Log::Error("level template " + std::to_string(index) + " is missing");
  }
  if (instantiatedLevel) OnLevelSpawned().Invoke();
  // The next level's proof runs while this one is played, so a win does not
  // wait for it; past the count the next is drawn at random, unknown yet.
  if (level + 1 <= count) {
    const size_t next = static_cast<size_t>(ListedIndex(level + 1, count));
    if (next >= levels->size()) GeneratedLevels::Prepare(static_cast<int>(next) + 1);
  }
  if (camera) camera->SetTarget();
}

float Runtime::ListedIndex(int level, int count) {
  // Floored modulo in floats: level 0 is the last level, -1 the one before.
  const float t = static_cast<float>(level - 1);
  return t - std::floor(t / static_cast<float>(count)) * static_cast<float>(count);
}

engine::GameObject* Runtime::SpawnGenerated(int number) {
  const std::string name = "generated level " + std::to_string(number);
  try {
    engine::World& world = engine::World::Current();
    engine::GameObject* original =
        engine::TemplateLoader::ParseTemplate(world, GeneratedLevels::Get(number).text, name);
    engine::GameObject* level = engine::Instantiate(*original);
    world.DestroyImmediate(original);
    return level;
  } catch (const engine::LoadError& error) {
    // A broken generator must not leave the player without a level: a shipped one stands in.
    const auto& levels = levelContainer->Levels;
    const int stand = engine::Random::Range(0, static_cast<int>(levels.size()));
    engine::Log::Error(std::string(error.what()) + "; shipped level " + std::to_string(stand + 1) + " stands in");
    levelId = static_cast<float>(stand);
    engine::GameObject* original = levels[static_cast<size_t>(stand)].Get();
    return original ? engine::Instantiate(*original) : nullptr;
  }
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

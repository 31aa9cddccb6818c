#include "e2e/GameSceneFixture.h"

#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

void GameSceneFixture::StartAtLevel(int level) {
  engine::Prefs::SetInt("Level", level);
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  bot = std::make_unique<AutoplayBot>(World());
  Step();
}

bool GameSceneFixture::PlayUntil(const std::function<bool()>& done, double seconds) {
  const double end = World().Clock().time + seconds;
  while (World().Clock().time < end) {
    if (done()) return true;
    bot->BeforeFrame();
    Step();
  }
  return done();
}

bool GameSceneFixture::WaitUntil(const std::function<bool()>& done, double seconds) {
  const double end = World().Clock().time + seconds;
  while (World().Clock().time < end) {
    if (done()) return true;
    Step();
  }
  return done();
}

Tallow::Game::EGameState GameSceneFixture::State() {
  auto* controller = World().FindObjectOfType<Tallow::Game::GameStateController>();
  return controller ? controller->State() : Tallow::Game::EGameState::NONE;
}

int GameSceneFixture::SceneLoads() { return World().GetSystem<engine::SceneSystem>().LoadCount(); }

void GameSceneFixture::TapButton(const char* name) {
  engine::GameObject* button = World().Find(name);
  ASSERT_NE(button, nullptr) << name;
  TapButton(button);
}

void GameSceneFixture::TapButton(engine::GameObject* button) {
  ASSERT_NE(button, nullptr);
  const engine::UiRect area = button->GetComponent<engine::RectTransform>()->ScreenRect();
  engine::InputSystem& input = engine::Input::System();
  input.SetPointerDown(false);  // lift whatever finger was down (the bot's drag)
  Step();
  input.SetPointerPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
  input.SetPointerDown(true);
  Step();
  input.SetPointerDown(false);
  Step();
}

}  // namespace testing_support

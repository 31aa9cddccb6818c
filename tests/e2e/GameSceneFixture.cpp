/*
 * Drives the real game scene frame by frame for the tests, with either the autoplay bot or a
 * recording supplying the input. A start call comes first: StartAtLevel loads the scene and makes
 * the bot that PlayUntil needs, while StartReplay hands a recording to the input system, and the
 * replay calls then step through it. Both write the level into the preferences before loading the
 * scene. Taps and window events go through the same input system, so they mix with whatever the
 * bot has left pressed.
 */
#include "e2e/GameSceneFixture.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "record/RecordingHeader.h"

namespace testing_support {

// A replay may have taken its recording's screen size.
GameSceneFixture::~GameSceneFixture() { engine::Screen::SetSize(540, 960); }

void GameSceneFixture::StartAtLevel(int level) {
  engine::Prefs::SetInt("Level", level);
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  bot = std::make_unique<AutoplayBot>(World());
  Step();
}

// The condition is asked before each frame and once more after the deadline, so one met by the
// very last frame still counts. When it holds, the bot gets no further turn and a finger it had
// down stays down.
bool GameSceneFixture::PlayUntil(const std::function<bool()>& done, double seconds) {
  const double end = World().Clock().unscaledTime + seconds;
  while (World().Clock().unscaledTime < end) {
    if (done()) return true;
    bot->BeforeFrame();
    Step();
  }
  return done();
}

bool GameSceneFixture::WaitUntil(const std::function<bool()>& done, double seconds) {
  const double end = World().Clock().unscaledTime + seconds;
  while (World().Clock().unscaledTime < end) {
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

engine::Vec2 GameSceneFixture::Centre(const char* name) {
  engine::GameObject* element = World().Find(name);
  const auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
  EXPECT_NE(rect, nullptr) << "no UI element " << name;
  // EXPECT records the failure without leaving the function, so a value must still be returned.
  if (!rect) return {0, 0};
  const engine::UiRect area = rect->ScreenRect();
  return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
}

void GameSceneFixture::StartReplay(std::string_view text) {
  std::string error;
  std::optional<engine::InputRecording> recording = engine::InputRecording::Parse(text, "recording", error);
  ASSERT_TRUE(recording) << error;
  StartReplay(std::move(*recording));
}

void GameSceneFixture::StartReplay(engine::InputRecording recording) {
  std::string error;
  const std::optional<RecordingHeader> header = RecordingHeader::Read(recording, "recording", error);
  ASSERT_TRUE(header) << error;
  // The input system is given a pointer to the recording, so it is moved into the member first and
  // has to stay there while the replay runs.
  replay = std::move(recording);
  engine::Prefs::SetInt("Level", header->level);
  engine::Prefs::SetInt("Money", header->money);
  // Seeded before the load, so numbers drawn while the scene starts up already follow the
  // recording's seed.
  engine::Random::InitState(header->seed);
  engine::Screen::SetSize(static_cast<int>(replay->screen.x), static_cast<int>(replay->screen.y));
  engine::Input::System().ReplayFrom(&*replay);
  ASSERT_TRUE(engine::SceneManager::LoadScene(header->scene));
}

uint64_t GameSceneFixture::ReplayFrame() { return engine::Input::System().ReplayedFrames(); }

// The target is capped at the recording's end, so a frame number beyond it stops there.
void GameSceneFixture::ReplayUntil(uint64_t frame) {
  ASSERT_TRUE(replay) << "no replay started";
  while (ReplayFrame() < std::min(frame, replay->end)) Step();
}

void GameSceneFixture::TapButton(const char* name) {
  engine::GameObject* button = World().Find(name);
  ASSERT_NE(button, nullptr) << name;
  TapButton(button);
}

void GameSceneFixture::TapButton(engine::GameObject* button) {
  ASSERT_NE(button, nullptr);
  // The target is fixed before the lifting frame runs, so a button still moving is tapped where it
  // stood. A button at x 100 and 40 wide is pressed at x 120.
  const engine::UiRect area = button->GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
  engine::InputSystem& input = engine::Input::System();
  input.SetPointerDown(false);  // lift whatever finger was down (the bot's drag)
  Step();
  input.SetPointerPosition(centre);
  // Press and release each get a frame of their own; without one in between, the game would run no
  // frame with the finger down.
  input.SetPointerDown(true);
  Step();
  input.SetPointerDown(false);
  Step();
}

void GameSceneFixture::SendWindowEvent(Uint8 change) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = change;
  engine::EventPump::Result result;
  windowEvents.Handle(event, engine::Input::System(), {540, 960}, {540, 960}, result);
}

}  // namespace testing_support

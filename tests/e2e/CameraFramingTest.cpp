// The follow camera in the real game scene frames the crowd the bot runs:
// an authored crowd as authored, a crowd made big by gates whole, and back
// again when gates make it small.
#include <gtest/gtest.h>

#include "crowd/MobileInputHandler.h"
#include "e2e/GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/CameraFollow.h"
#include "level/Gate.h"

namespace {

using Tallow::Game::EGameState;

class CameraFramingTest : public testing_support::GameSceneFixture {
 protected:
  void StartPlaying() {
    StartAtLevel(1);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE; }));
  }
  /// A pair of shipped gates whose left one stands across the crowd's way at `z`.
  void PlaceGate(float z, const char* kind, int value) {
    engine::GameObject& pair = World().GetSystem<engine::TemplateLibrary>().Get("prefabs/gate_pair.json");
    engine::GameObject* placed = engine::Instantiate(pair, {2.3f, 0, z}, engine::Identity());
    for (Gate* gate : placed->GetComponentsInChildren<Gate>()) {
      gate->kind = kind;
      gate->value = value;
    }
  }
  CameraFollow* Rig() { return World().FindObjectOfType<CameraFollow>(); }
  float AnchorZ() { return TheCrew()->_mobileInputHandler->GetTransform().Position().z; }
  /// Members whose feet or heads the camera does not show.
  int MembersOutOfView() {
    const engine::Camera* camera = engine::Camera::Main();
    int outside = 0;
    for (const auto& member : TheCrew()->currentPlayers) {
      for (const float height : {0.0f, 1.1f}) {
        const engine::Vec3 at = camera->WorldToViewportPoint(member->GetTransform().Position() + engine::kUp * height);
        if (at.z <= 0 || at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) {
          ++outside;
          break;
        }
      }
    }
    return outside;
  }
};

TEST_F(CameraFramingTest, ShippedLevelsKeepTheAuthoredFramingUntilGatesGrowTheCrowd) {
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE(level);
    StartAtLevel(level);
    const bool gates = !World().FindObjectsOfType<Gate>().empty();
    float widest = 1;
    ASSERT_TRUE(PlayUntil([&] {
      widest = std::max(widest, Rig()->Zoom());
      return Data()->_gameStage == GameStage::stage2;
    }));
    if (gates) {
      EXPECT_GT(widest, 1.1f) << "a crowd grown past a hundred widens the view";
    } else {
      EXPECT_EQ(widest, 1.0f) << "an authored crowd runs under the authored offset";
    }
  }
}

TEST_F(CameraFramingTest, AGrownCrowdStaysInViewAndTheCameraSettlesBack) {
  StartPlaying();
  for (const auto& character : TheCrew()->players) {  // only the gates change the team
    if (character && character->_characterType == CharacterType::none) engine::Destroy(&character->GetGameObject());
  }
  PlaceGate(5, "multiply", 100);
  PlaceGate(24, "divide", 100);
  ASSERT_TRUE(PlayUntil([&] { return TheCrew()->currentPlayers.size() == 300; }, 10));
  // Once it has caught up (a second or two of widening) the camera shows every member all the way.
  ASSERT_TRUE(PlayUntil([&] { return MembersOutOfView() == 0; }, 3));
  const float grown = Rig()->Zoom();
  EXPECT_GT(grown, 1.1f);
  int worst = 0;
  ASSERT_TRUE(PlayUntil(
      [&] {
        worst = std::max(worst, MembersOutOfView());
        return TheCrew()->currentPlayers.size() < 300;
      },
      30));
  EXPECT_LE(worst, 3) << "at most a straggler or two leaves the view while the crowd runs";
  ASSERT_EQ(TheCrew()->currentPlayers.size(), 3u);
  ASSERT_TRUE(PlayUntil([&] { return Rig()->Zoom() < 1.05f; }, 4)) << "the camera settles back, from " << grown;
}

}  // namespace

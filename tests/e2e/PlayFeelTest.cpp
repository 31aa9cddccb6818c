// How play feels in the real game scene, driven by the bot: the shake of a
// mine blast, the slow beat of the arena's last enemy falling, the count over
// the crowd and the numbers floating up from gates.
#include <gtest/gtest.h>

#include "e2e/GameSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "game/CameraShake.h"
#include "game/LevelTeamEvents.h"
#include "game/SlowMotionBeat.h"
#include "level/Gate.h"
#include "ui/FloatingNumber.h"

namespace {

using Tallow::Game::EGameState;

class PlayFeelTest : public testing_support::GameSceneFixture {
 protected:
  void StartPlaying() {
    StartAtLevel(1);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE; }));
  }
  engine::GameObject* Place(const char* prefab, const engine::Vec3& at) {
    return engine::Instantiate(World().GetSystem<engine::TemplateLibrary>().Get(prefab), at, engine::Identity());
  }
  CameraShake* Shake() { return World().FindObjectOfType<CameraShake>(); }
};

TEST_F(PlayFeelTest, AMineBlastShakesTheCameraBriefly) {
  StartPlaying();
  Place("prefabs/mine.json", {0, 0, 4});
  // The bot has ten seconds to steer the crowd over the mine, which lies ahead at z 4.
  ASSERT_TRUE(PlayUntil([&] { return Shake()->Remaining() > 0; }, 10)) << "the crowd runs onto the mine";
  const double began = World().Clock().time;
  ASSERT_TRUE(PlayUntil([&] { return Shake()->Remaining() == 0; }, 2));
  // The shake may end sooner but not later than its limit; the tiny margin absorbs rounding in the
  // subtraction.
  EXPECT_LE(World().Clock().time - began, CameraShake::kLongest + 1e-6);
}

TEST_F(PlayFeelTest, TheLastEnemyFallsInSlowMotion) {
  StartPlaying();
  float scaleAtTheFall = 0;
  double fell = -1;
  // The moment is kept in unscaled time, because the scaled clock itself slows during the beat.
  // The initial -1 stands for an enemy that has not fallen yet.
  LevelTeamEvents::OnLastEnemyDown().Add(this, [&] { fell = World().Clock().unscaledTime; });
  ASSERT_TRUE(PlayUntil([&] { return fell >= 0; }));
  Step();
  scaleAtTheFall = engine::Time::TimeScale();
  EXPECT_EQ(scaleAtTheFall, SlowMotionBeat::kScale);
  ASSERT_TRUE(PlayUntil([&] { return engine::Time::TimeScale() == 1.0f; }, 2));
  // The end is only noticed on whole frames, so two frames at sixty a second, about 0.033 s, are
  // allowed either way.
  EXPECT_NEAR(World().Clock().unscaledTime - fell, SlowMotionBeat::kSeconds, 2.0 / 60);
  EXPECT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; })) << "and the level is won as before";
}

TEST_F(PlayFeelTest, TheCountOverTheCrowdBumpsAndGatesFloatTheirChange) {
  StartPlaying();
  // With every free character gone, the count can only go from 3 to 3 + 25 = 28.
  for (const auto& character : TheCrew()->players) {  // only the gate changes the team
    if (character && character->_characterType == CharacterType::none) engine::Destroy(&character->GetGameObject());
  }
  engine::Text* count = World().Find("Count")->GetComponent<engine::Text>();
  Step();
  EXPECT_EQ(count->GetText(), "3");
  Gate* gate = Place("prefabs/gate.json", {0, 0, 5})->GetComponent<Gate>();
  // Kind and value are set before the next step, so the gate plays its first frame with them.
  gate->kind = "add";
  gate->value = 25;
  ASSERT_TRUE(PlayUntil([&] { return gate->Spent(); }, 10));
  Step();
  // A Ref turns empty when its object is destroyed, which the last check relies on; a plain
  // pointer would dangle.
  const engine::Ref<FloatingNumber> floating = World().FindObjectOfType<FloatingNumber>();
  ASSERT_TRUE(floating);
  EXPECT_EQ(floating->text->GetText(), "+25");
  EXPECT_GT(count->GetTransform().LocalScale().x, 1.1f) << "the count bumps as members join";
  // The condition never holds, so the bot simply plays on for the full 1.2 seconds, and the result
  // is not looked at.
  PlayUntil([] { return false; }, 1.2);
  EXPECT_EQ(count->GetText(), "28");
  EXPECT_EQ(count->GetTransform().LocalScale().x, 1.0f) << "and settles";
  EXPECT_FALSE(floating) << "the number floats away";
}

}  // namespace

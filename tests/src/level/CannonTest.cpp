/*
 * Simulates cannons and bullets frame by frame and checks when shots leave, how fast they fly and
 * what ends them. The fixture's constructor builds the shot and flash prefabs, and MakeCannon
 * wires them into a cannon with a barrel, muzzle and aim. Cannons placed under levelTemplate come
 * to life with StartLevel, after which tests fetch the running objects through Live. BulletTest
 * leaves the cannon out and fires the same shot prefab by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "level/Bullet.h"
#include "level/Cannon.h"
#include "support/CrowdFixture.h"

namespace {

// Matches the exact name and skips objects that are not live. A prefab's source object bears the
// same name as its copies, so an expected count of one relies on that source not being counted.
int CountNamed(const engine::World& world, const std::string& name) {
  int n = 0;
  for (engine::GameObject* object : world.Objects()) n += object->Name() == name && object->IsLive() ? 1 : 0;
  return n;
}

class CannonTest : public testing_support::CrowdFixture {
 protected:
  // The shot is a kinematic body with a trigger sphere, so forces do not push it about and it
  // reports overlaps instead of bouncing off what it meets.
  CannonTest() {
    engine::GameObject* ball = World().CreateTemplateObject("Shot");
    ball->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* zone = ball->AddComponent<engine::SphereCollider>();
    zone->SetTrigger(true);
    zone->SetRadius(0.2f);
    ball->AddComponent<Bullet>()->bulletVFX = engine::Prefab::FromObject(World().CreateTemplateObject("Impact"));
    shot = engine::Prefab::FromObject(ball);
    flash = engine::Prefab::FromObject(World().CreateTemplateObject("Flash"));
  }
  /// A cannon whose barrel travels; the muzzle on the barrel, the aim `reach` ahead of it.
  engine::GameObject* MakeCannon(engine::GameObject* parent, const std::string& name, const engine::Vec3& at,
                                 CannonMode mode, float reach) {
    // Without a parent the cannon is a free-standing template that the test must instantiate
    // itself. With one it belongs to that parent and starts along with it.
    engine::GameObject* root = parent ? AddObject(name, at, parent) : World().CreateTemplateObject(name);
    if (!parent) root->GetTransform().SetPosition(at);
    engine::GameObject* barrel = AddObject("Barrel", {0, 0, 0}, root);
    engine::GameObject* muzzle = AddObject("Muzzle", {0, 1, 0.5f}, barrel);
    // Muzzle and aim share one axis, so the vector between them is (0, 0, reach). With reach 4 the
    // muzzle is at z 0.5 and the aim at z 4.5, which gives the direction (0, 0, 4). Both hang on
    // the barrel and keep that offset while it travels.
    engine::GameObject* aim = AddObject("Aim", {0, 1, 0.5f + reach}, barrel);
    engine::GameObject* track = AddObject("Track", {0, 0, 0}, root);
    auto* cannon = root->AddComponent<Cannon>();
    cannon->_cannonMode = mode;
    cannon->trackMR = track->AddComponent<engine::MeshRenderer>();
    cannon->cannon = barrel;
    cannon->shootVFX = flash;
    cannon->bullet = shot;
    cannon->bulletSpawnTransform = &muzzle->GetTransform();
    cannon->bulletTargetTransform = &aim->GetTransform();
    // At speed 1 a bullet covers the length of its direction vector in a second, so reach alone
    // sets the pace.
    cannon->bulletSpeed = 1;
    cannon->shootDelay = 0.5f;
    // Far longer than the cannon tests run, so no bullet they count disappears from old age.
    cannon->lifeTime = 10;
    return root;
  }
  std::vector<Bullet*> Bullets() { return World().FindObjectsOfType<Bullet>(); }
  engine::Prefab shot;
  engine::Prefab flash;
};

TEST_F(CannonTest, TheFirstShotLeavesInTheFrameTheCannonIsMade) {
  // No frame is stepped between this call and the checks below, so the first shot has to come out
  // of the instantiation itself.
  engine::GameObject* made = World().Instantiate(*MakeCannon(nullptr, "Cannon", {0, 0, 10}, CannonMode::Stay, 4));
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(CountNamed(World(), "Flash"), 1);
  Bullet* first = Bullets()[0];
  const engine::Vec3 muzzle = made->GetTransform().Find("Barrel/Muzzle")->Position();
  EXPECT_EQ(first->GetTransform().Position(), muzzle);
  EXPECT_NEAR(glm::distance(first->GetTransform().Forward(), engine::kForward), 0, 1e-5f);  // towards the aim
  EXPECT_EQ(first->direction, engine::Vec3(0, 0, 4));
  // Shots at 0, 0.5 and 1.0 seconds make three, and the extra 0.05 keeps the last one clear of
  // frame rounding.
  StepSeconds(1.05);
  EXPECT_EQ(Bullets().size(), 3u);  // and one every half second
}

// Stay has a path but not the mode, Unpathed has the mode but no path, and Travelling has both.
// Scrolling the track needs the mode alone, while moving the barrel needs the mode and a path.
TEST_F(CannonTest, OnlyAMovingCannonTravelsAndScrollsItsTrack) {
  engine::GameObject* route = AddObject("Route", {0, 0, 20});
  auto* path = route->AddComponent<engine::PathCreator>();
  path->SetBezierPath(engine::BezierPath({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}}, false));
  MakeCannon(levelTemplate, "Stay", {0, 0, 20}, CannonMode::Stay, 4)->GetComponent<Cannon>()->path = path;
  MakeCannon(levelTemplate, "Unpathed", {5, 0, 30}, CannonMode::Move, 4);
  MakeCannon(levelTemplate, "Travelling", {0, 0, 20}, CannonMode::Move, 4)->GetComponent<Cannon>()->path = path;
  StartLevel();
  const int frames = 30;
  Step(frames);
  struct Case {
    const char* cannon;
    bool travels;
    bool scrolls;
  } cases[] = {{"Stay", false, false}, {"Unpathed", false, true}, {"Travelling", true, true}};
  for (const Case& c : cases) {
    Cannon* cannon = Live(c.cannon)->GetComponent<Cannon>();
    const engine::Vec3 barrel = cannon->cannon->GetTransform().Position();
    if (c.travels) {
      // Thirty frames at 60 per second are half a second, so the barrel has gone 0.5 units along
      // the path at one unit per second.
      EXPECT_NEAR(cannon->distanceTravelled, frames / 60.0f, 1e-3f) << c.cannon;
      const engine::PathCreator* livePath = Live("Route")->GetComponent<engine::PathCreator>();
      EXPECT_NEAR(glm::distance(barrel, livePath->GetPointAtDistance(cannon->distanceTravelled, cannon->endOfPath)), 0,
                  1e-4f)
          << c.cannon;
    } else {
      EXPECT_EQ(cannon->distanceTravelled, 0) << c.cannon;
      // The barrel was built at the root's origin, so an unmoved barrel still shares the root's
      // position.
      EXPECT_EQ(barrel, cannon->GetTransform().Position()) << c.cannon;
    }
    // The offset starts at 0.1 and loses 0.1 a frame, so 30 frames leave 0.1 - 3.0 = -2.9. A
    // cannon that does not scroll keeps its 0.1 and does not write it to the material, whose
    // offset stays 0.
    const float offset = c.scrolls ? 0.1f - 0.1f * frames : 0.1f;
    EXPECT_NEAR(cannon->speedOffset, offset, 1e-4f) << c.cannon;
    EXPECT_NEAR(cannon->trackMR->SharedMaterial()->MainTextureOffset().x, c.scrolls ? offset : 0, 1e-4f) << c.cannon;
  }
  EXPECT_GE(Bullets().size(), 6u);  // each fires at once and again after half a second
}

TEST_F(CannonTest, ABulletIsAsFastAsItsAimIsFar) {
  MakeCannon(levelTemplate, "Near", {-3, 0, 10}, CannonMode::Stay, 2);
  MakeCannon(levelTemplate, "Far", {3, 0, 10}, CannonMode::Stay, 4);
  StartLevel();
  std::vector<engine::Vec3> start;
  for (Bullet* bullet : Bullets()) start.push_back(bullet->GetTransform().Position());
  ASSERT_EQ(start.size(), 2u);
  // Twelve frames are 0.2 seconds, well inside the 0.5 second shoot delay. The list therefore
  // still holds just the two first bullets, and the indices match the start positions taken above.
  Step(12);
  const std::vector<Bullet*> bullets = Bullets();
  const float near = glm::distance(bullets[0]->GetTransform().Position(), start[0]);
  const float far = glm::distance(bullets[1]->GetTransform().Position(), start[1]);
  // Reach 2 for 0.2 seconds gives 0.4 units, and reach 4 gives 0.8, hence the ratio of 2.
  EXPECT_NEAR(near, 2 * 12 / 60.0f, 1e-4f);
  EXPECT_NEAR(far / near, 2, 1e-4f);
}

TEST_F(CannonTest, AMovingCannonResyncsToItsOwnPlaceWhenItsPathChanges) {
  engine::GameObject* route = AddObject("Route", {0, 0, 20});
  auto* path = route->AddComponent<engine::PathCreator>();
  path->SetBezierPath(engine::BezierPath({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}}, false));
  // The cannons stand at x = 5 while their barrels travel from x = -10.
  MakeCannon(levelTemplate, "Travelling", {5, 0, 20}, CannonMode::Move, 4)->GetComponent<Cannon>()->path = path;
  MakeCannon(levelTemplate, "Stay", {5, 0, 20}, CannonMode::Stay, 4)->GetComponent<Cannon>()->path = path;
  StartLevel();
  Step(30);
  Cannon* travelling = Live("Travelling")->GetComponent<Cannon>();
  Cannon* staying = Live("Stay")->GetComponent<Cannon>();
  ASSERT_NEAR(travelling->distanceTravelled, 0.5f, 1e-3f);
  // Set by hand so that the later check can tell an untouched value from one reset to zero or
  // worked out afresh.
  staying->distanceTravelled = 0.25f;
  // The same line drawn from 10 units further back.
  Live("Route")->GetComponent<engine::PathCreator>()->SetBezierPath(
      engine::BezierPath({{-20, 0, 0}, {0, 0, 0}, {10, 0, 0}}, false));
  // The new line starts at x = -20, so the cannon's root at x = 5 lies 25 units along it. The
  // barrel was near x = -9.5, which would have given about 10.5, so the result shows that the root
  // is what counts.
  EXPECT_NEAR(travelling->distanceTravelled, 25, 0.05f);
  EXPECT_EQ(staying->distanceTravelled, 0.25f);

  // The path outlives the cannon and keeps no handler of it.
  engine::PathCreator* livePath = Live("Route")->GetComponent<engine::PathCreator>();
  // Two cannons hold this path but there is one handler, so the staying cannon did not subscribe.
  ASSERT_EQ(livePath->PathUpdated.Count(), 1u);
  engine::Destroy(&travelling->GetGameObject());
  Step(1);
  EXPECT_EQ(livePath->PathUpdated.Count(), 0u);
}

class BulletTest : public CannonTest {
 protected:
  // The speed is fixed at 1, which makes the length of direction the speed in units per second.
  // The parameters are set before the bullet lives through its first frame.
  Bullet* Fire(const engine::Vec3& from, const engine::Vec3& direction, float lifeTime) {
    Bullet* bullet = engine::Instantiate(*shot.Get(), from, engine::Identity())->GetComponent<Bullet>();
    bullet->SetBulletParametres(direction, 1, lifeTime);
    return bullet;
  }
};

// The bullets fly in separate lanes: x = -6 towards the tagged wall, x = 0 through the screen, x =
// 0 backwards into empty space, and x = 6 at the target.
TEST_F(BulletTest, WallsStopBulletsLifeTimeEndsThemAndMembersDieOfThem) {
  AddCharacter("target", CharacterType::playerTeam, {6, 0, 0});
  engine::GameObject* wall = AddBox("Wall", {-6, 1, 4}, {3, 2, 0.3f});
  wall->SetTag("Wall");
  AddBox("Screen", {0, 1, 4}, {3, 2, 0.3f});  // not tagged: bullets pass it
  StartLevel();
  LivePlayer("target")->playerRB->SetKinematic(true);
  std::vector<Player*> deaths;
  Player::OnDie().Add(this, [&](Player* player) { deaths.push_back(player); });
  // Ref turns false once its bullet is destroyed, so the checks below can ask about bullets that
  // are already gone.
  engine::Ref<Bullet> walled = Fire({-6, 1, 2}, {0, 0, 4}, 10);
  engine::Ref<Bullet> screened = Fire({0, 1, 2}, {0, 0, 4}, 10);
  engine::Ref<Bullet> shortLived = Fire({0, 1, -6}, {0, 0, -1}, 0.3f);
  engine::Ref<Bullet> lethal = Fire({6, 0.6f, -2}, {0, 0, 4}, 10);
  // 0.25 seconds is short of the 0.3 second lifetime, and the next 0.1 takes it past.
  StepSeconds(0.25);
  EXPECT_TRUE(shortLived);
  StepSeconds(0.1);
  EXPECT_FALSE(shortLived);
  StepSeconds(0.4);
  EXPECT_FALSE(walled);
  // Three of the four bullets have ended by now, yet there is one impact effect, so not every
  // ending leaves one.
  EXPECT_EQ(CountNamed(World(), "Impact"), 1);
  EXPECT_TRUE(screened);
  // After 0.75 seconds at 4 units a second the bullet has gone 3 units, from z 2 to about z 5,
  // beyond the screen at z 4.
  EXPECT_GT(screened->GetTransform().Position().z, 4.5f);
  EXPECT_FALSE(lethal);
  EXPECT_EQ(deaths, (std::vector<Player*>{LivePlayer("target")}));
  // The handler captures the local deaths by reference, so it has to be removed before the test
  // returns.
  Player::OnDie().Remove(this);
}

}  // namespace

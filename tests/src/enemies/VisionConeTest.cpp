/*
 * Checks the vision cone drawn for a viewer: the size and shape of its mesh, where walls cut it,
 * how it lies on the ground, its tint and alert, how often it is rebuilt and how it is linked to
 * its sight. AddCone puts a viewer with an AutoDamageController and a separate cone object into
 * the level template, so it must run before StartLevel; the live ones are then found by name. The
 * sight decides what is spotted and held, and the cone shows that state while casting its own rays
 * for the rim. Mesh vertices are in the cone's local space, with the apex first and the rim after
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AutoDamageController.h"
#include "enemies/CustomEnemyVision.h"
#include "enemies/CustomEnemyVisionController.h"
#include "enemies/VisionSweep.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/CrowdFixture.h"

namespace {

const engine::Color kPatrol{1, 0.85f, 0.2f, 0.4f};
const engine::Color kAttack{1, 0.2f, 0.15f, 0.45f};
// Serves both as the sight's attack distance and as the length expected of a rim ray that nothing
// blocks.
constexpr float kReach = 6;

/// Viewers with their cones, built into the level before it starts.
class VisionConeTest : public testing_support::CrowdFixture {
 protected:
  // The defaults give a 90 degree cone in steps of 1.5 degrees, with the viewer at the origin,
  // half a unit up.
  struct ConeSetup {
    std::string name = "Cone";
    engine::Vec3 viewerAt{0, 0.5f, 0};
    float fov = 90;
    int precision = 60;
    float refreshRate = 0;
  };
  // The cone is a sibling of its viewer, not a child, and follows it through _target. The viewer
  // takes the cone's name plus "Viewer", so names must differ when a level holds several cones.
  void AddCone(const ConeSetup& setup) {
    engine::GameObject* viewer = World().CreateTemplateObject(setup.name + "Viewer", &levelTemplate->GetTransform());
    viewer->GetTransform().SetPosition(setup.viewerAt);
    auto* sight = viewer->AddComponent<AutoDamageController>();
    sight->_currentCharacter = &viewer->GetTransform();
    sight->_distanceToAttack = kReach;
    sight->_fovAngle = setup.fov;
    engine::GameObject* vision = World().CreateTemplateObject(setup.name, &levelTemplate->GetTransform());
    auto* filter = vision->AddComponent<engine::MeshFilter>();
    auto* renderer = vision->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    engine::GameObject* alert = World().CreateTemplateObject("Alert", &vision->GetTransform());
    auto* cone = vision->AddComponent<CustomEnemyVision>();
    cone->_damageController = sight;
    cone->_target = &viewer->GetTransform();
    cone->_meshFilter = filter;
    cone->_meshRenderer = renderer;
    // A mask with the bit of layer 0 alone.
    cone->_ground_mask = 1u << 0;
    cone->_positionOffset = {0, 0.1f, 0};
    cone->_precision = setup.precision;
    cone->_refreshRate = setup.refreshRate;
    cone->_patrolColor = kPatrol;
    cone->_attackColor = kAttack;
    cone->_alertObject = alert;
  }
  CustomEnemyVision* Cone(const std::string& name = "Cone") { return Live(name)->GetComponent<CustomEnemyVision>(); }
  const engine::Mesh& MeshOf(const std::string& name = "Cone") { return *Cone(name)->_meshFilter->SharedMesh(); }
  // Works on the live member, so the level must have started. Without it the member could walk or
  // be pushed off the spot a test relies on.
  void StandStill(const std::string& name) {
    Player* member = LivePlayer(name);
    member->SetEnabled(false);
    member->playerRB->SetKinematic(true);
  }
  // One material shared by all cones and the bystander, so a cone that tinted it directly would be
  // caught by the bystander's colour.
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(engine::Color{1, 1, 1, 1});
};

TEST_F(VisionConeTest, FanSizesFollowTheFieldOfViewAndPrecision) {
  // The vertices are the rays plus the apex, the triangles the gaps between neighbouring rays. At
  // 90 degrees and 60 steps, -45 to +45 takes 61 rays: 62 vertices and 60 triangles. A single ray
  // leaves 2 vertices and nothing to fill.
  struct Case {
    float fov;
    int precision;
    size_t vertices;
    size_t triangles;
  } cases[] = {
      {90, 60, 62, 60},  // the defaults: 1.5 degree steps
      {90, 0, 4, 2},     // an infinite step, clamped to half: -45, 0, +45
      {3, 2, 4, 2},      // half 2 (1.5 rounds to even), steps of 1.5: -2, -0.5, 1
      {1, 60, 2, 0},     // half 0.5 rounds to 0: the forward ray alone
      {0.5f, 60, 2, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ConeSetup setup;
    setup.name = "Cone" + std::to_string(i);
    setup.fov = cases[i].fov;
    setup.precision = cases[i].precision;
    AddCone(setup);
  }
  StartLevel();
  Step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const engine::Mesh& mesh = MeshOf("Cone" + std::to_string(i));
    EXPECT_EQ(mesh.Vertices().size(), c.vertices) << c.fov << "/" << c.precision;
    EXPECT_EQ(static_cast<size_t>(mesh.TriangleCount()), c.triangles) << c.fov << "/" << c.precision;
    EXPECT_EQ(mesh.Normals(), std::vector<engine::Vec3>(c.vertices, engine::kUp));
    EXPECT_EQ(mesh.UV().size(), c.vertices);
    EXPECT_EQ(mesh.Vertices()[0], engine::Vec3(0));
  }
  const engine::Mesh& defaults = MeshOf("Cone0");
  // Each triangle starts at the apex and names the later rim vertex before the earlier one. The
  // rim runs from right to left, so this order sets which side of the fan faces up.
  EXPECT_EQ(std::vector<int>(defaults.Triangles().begin(), defaults.Triangles().begin() + 3),
            (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(std::vector<int>(defaults.Triangles().end() - 3, defaults.Triangles().end()),
            (std::vector<int>{0, 61, 60}));
  const std::vector<engine::Vec3>& three = MeshOf("Cone1").Vertices();  // from the right round to the left
  // The sine and cosine of 45 degrees are equal, so the outer rays end about 4.243 to the side and
  // as far forward.
  const float side = kReach * 0.70710678f;
  EXPECT_NEAR(glm::distance(three[1], engine::Vec3(side, 0, side)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(three[2], engine::Vec3(0, 0, kReach)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(three[3], engine::Vec3(-side, 0, side)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(MeshOf("Cone4").Vertices()[1], engine::Vec3(0, 0, kReach)), 0, 1e-4f);
}

TEST_F(VisionConeTest, AWallCutsTheConeButNotTheSight) {
  AddCharacter("m", CharacterType::playerTeam, {0, 0, 5});
  AddBox("Wall", {0, 1, 3}, {1, 2, 0.2f});
  AddCone({});
  StartLevel();
  StandStill("m");
  std::vector<Player*> spotted;
  // Subscribed before the first step, so the very first spotting is recorded too.
  Live("ConeViewer")->GetComponent<AutoDamageController>()->OnRun.Add(this, [&](Player* p) { spotted.push_back(p); });
  Step(2);
  // Two steps but one entry: the member behind the wall is spotted, and is not announced again
  // while it stays in sight.
  EXPECT_EQ(spotted, (std::vector<Player*>{LivePlayer("m")}));
  const std::vector<engine::Vec3>& rim = MeshOf().Vertices();
  ASSERT_EQ(rim.size(), 62u);
  // Of the 61 rim vertices, number 31 is the middle one, straight ahead. The wall is centred at z
  // = 3 and 0.2 thick, so its near face is at 2.9.
  EXPECT_NEAR(glm::length(rim[31]), 2.9f, 0.01f);  // the wall's near face
  // The wall is just 1 wide, so the two outermost rays at 45 degrees pass it and keep their full
  // length.
  EXPECT_NEAR(glm::length(rim[1]), kReach, 1e-4f);
  EXPECT_NEAR(glm::length(rim[61]), kReach, 1e-4f);
}

TEST_F(VisionConeTest, TheRimIsWhatACastOfEveryRayFinds) {
  AddCone({});
  AddBox("Doorway", {0, 0.5f, 0}, {1, 1, 1});  // holds the apex: rays from inside pass it
  engine::GameObject* slanted = AddBox("Slanted", {2.5f, 1, 3}, {3, 2, 0.3f});
  slanted->GetTransform().SetRotation(engine::Euler(0, 35, 0));
  AddBox("Far", {-1, 1, 5.8f}, {1.5f, 2, 0.4f});
  AddBox("Post", {-3.2f, 1, 2.1f}, {0.3f, 2, 0.3f});
  // Its near face is at z = 8.85, past the reach of 6, so it must not shorten any ray.
  AddBox("Beyond", {0, 1, 9}, {8, 2, 0.3f});
  engine::GameObject* ball = World().CreateTemplateObject("Ball", &levelTemplate->GetTransform());
  ball->GetTransform().SetPosition({-1.5f, 0.3f, 3.5f});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
  StartLevel();
  Step(3);
  const engine::Transform& vision = Cone()->GetTransform();
  // The directions are local to the cone. They are turned by its rotation for the cast, but the
  // expected point uses them unturned, because the mesh is local as well.
  const std::vector<engine::Vec3> directions = VisionSweep::RimDirections(90, 60);
  const std::vector<engine::Vec3>& rim = MeshOf().Vertices();
  ASSERT_EQ(rim.size(), directions.size() + 1);
  int cut = 0;
  for (size_t k = 0; k < directions.size(); ++k) {
    engine::RaycastHit hit;
    const bool blocked = engine::Physics::Raycast(vision.Position(), vision.Rotation() * directions[k], hit, kReach,
                                                  engine::Physics::kAllLayers);
    const engine::Vec3 expected = directions[k] * (blocked ? hit.distance : kReach);
    EXPECT_NEAR(glm::distance(rim[k + 1], expected), 0, 1e-4f) << k;
    cut += blocked ? 1 : 0;
  }
  // Guards the comparison itself: of 61 rays some must be blocked and some free, or one branch of
  // the expected length would go untested.
  EXPECT_GT(cut, 10);
  EXPECT_LT(cut, 55);
}

TEST_F(VisionConeTest, TheConeLiesOnTheGroundUnderItsTarget) {
  AddBox("Platform", {10, 1, 0}, {2, 2, 2});
  ConeSetup onPlatform;
  onPlatform.name = "OnPlatform";
  onPlatform.viewerAt = {10, 2.5f, 0};
  ConeSetup high;
  high.name = "High";
  high.viewerAt = {-10, 20, 0};  // no ground within the 10 unit ray
  AddCone(onPlatform);
  AddCone(high);
  StartLevel();
  // Turned after the start, so the cone has to pick up the new heading while it follows; 90
  // degrees of yaw makes it face +x.
  Live("OnPlatformViewer")->GetTransform().SetRotation(engine::Euler(0, 90, 0));
  Step(2);
  // The platform is 2 high and centred at y = 1, so its top is at 2, and the offset of 0.1 lifts
  // the cone to 2.1.
  EXPECT_NEAR(glm::distance(Cone("OnPlatform")->GetTransform().Position(), engine::Vec3(10, 2.1f, 0)), 0, 1e-4f);
  // With no ground hit the height falls back to 0 plus the offset, while x and z still follow the
  // viewer.
  EXPECT_NEAR(glm::distance(Cone("High")->GetTransform().Position(), engine::Vec3(-10, 0.1f, 0)), 0, 1e-4f);
  const engine::Vec3 facing = Cone("OnPlatform")->GetTransform().Forward();
  EXPECT_NEAR(glm::distance(facing, engine::Normalized({1, 0.01f, 0})), 0, 1e-4f);  // kept almost level
}

TEST_F(VisionConeTest, HoldingATargetTintsItsOwnMaterialAndShowsTheAlert) {
  AddCharacter("m", CharacterType::playerTeam, {0, 0, -5});
  engine::GameObject* bystander = World().CreateTemplateObject("Bystander", &levelTemplate->GetTransform());
  bystander->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  AddCone({});
  StartLevel();
  StandStill("m");
  Step();
  CustomEnemyVision* cone = Cone();
  // A step without any target leaves the authored white: the patrol colour comes with losing a
  // target, not with starting out.
  EXPECT_EQ(cone->_meshRenderer->SharedMaterial()->GetColor(), (engine::Color{1, 1, 1, 1}));  // as authored
  // In sight, out of it, then back at another spot, so the switch is seen in both directions. The
  // last point is about 14 degrees off centre and 4.1 away, well inside the cone.
  struct Case {
    engine::Vec3 memberAt;
    engine::Color color;
    bool alert;
  } cases[] = {{{0, 0, 3}, kAttack, true}, {{0, 0, -5}, kPatrol, false}, {{1, 0, 4}, kAttack, true}};
  for (const Case& c : cases) {
    LivePlayer("m")->GetTransform().SetPosition(c.memberAt);
    Step();
    EXPECT_EQ(cone->_meshRenderer->SharedMaterial()->GetColor(), c.color);
    EXPECT_EQ(cone->_alertObject->ActiveSelf(), c.alert);
  }
  EXPECT_EQ(Live("Bystander")->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor(),
            (engine::Color{1, 1, 1, 1}));
}

TEST_F(VisionConeTest, TheRimIsRecastOnlyAtItsRefreshRate) {
  ConeSetup setup;
  setup.refreshRate = 0.26f;  // every 16th frame at 60 a second
  AddCone(setup);
  StartLevel();
  Step();
  // Read after the first step, so the first build of the mesh is not counted.
  const uint64_t before = MeshOf().Version();
  Step(64);
  // 0.26 s is 15.6 frames, so the wait ends on the 16th; 64 frames then hold exactly four
  // rebuilds.
  EXPECT_EQ(MeshOf().Version() - before, 4u);
}

TEST_F(VisionConeTest, TheControllerLinksAndDisposingHidesTheCone) {
  AddCone({});
  engine::GameObject* holder = World().CreateTemplateObject("Controller", &levelTemplate->GetTransform());
  auto* controller = holder->AddComponent<CustomEnemyVisionController>();
  // Links the template's own cone and sight; the live controller's links are what the rest of the
  // test reads.
  controller->_customEnemyVision =
      levelTemplate->GetTransform().Find("Cone")->GetGameObject().GetComponent<CustomEnemyVision>();
  controller->_autoDamageController =
      levelTemplate->GetTransform().Find("ConeViewer")->GetGameObject().GetComponent<AutoDamageController>();
  StartLevel();
  Step();
  CustomEnemyVisionController* live = Live("Controller")->GetComponent<CustomEnemyVisionController>();
  // The sight belongs to the viewer, not the controller, so this pointer stays valid after the
  // controller is destroyed below.
  AutoDamageController* sight = live->_autoDamageController.Get();
  EXPECT_EQ(sight->OnSwitchTargeting.Count(), 1u);  // the cone's own
  live->Initialize();
  // Calling Initialize on the controller adds a second handler beside the cone's own; Dispose must
  // then remove both.
  EXPECT_EQ(sight->OnSwitchTargeting.Count(), 2u);
  live->Dispose();
  EXPECT_EQ(sight->OnSwitchTargeting.Count(), 0u);
  EXPECT_FALSE(Live("Cone")->ActiveSelf());

  live->Initialize();
  engine::DestroyImmediate(Live("Controller"));  // gone without Dispose
  // Destroying the controller has to undo its subscription by itself, or the event would call into
  // a destroyed object.
  EXPECT_EQ(sight->OnSwitchTargeting.Count(), 0u);
  sight->Initialize();  // raising it reaches nobody that is gone
}

}  // namespace

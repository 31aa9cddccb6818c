/*
 * Checks how the follow camera trails the crew's anchor and how cameras are looked up by type. The
 * rig tests start a level, build a rig by hand and measure the distance between the camera and the
 * anchor position plus offset, either after whole frames or after one direct follow call. The
 * registry tests need no level: they load small JSON templates, so that camera items and canvas
 * setters meet through the shared CameraManager. The rig has to be made after StartLevel, because
 * its desired position is read from the live Crew/Anchor object.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLoader.h"
#include "game/CameraFollow.h"
#include "game/CameraItem.h"
#include "game/CameraManager.h"
#include "game/CameraPosition.h"
#include "game/UICanvasCameraSetter.h"
#include "support/CrowdFixture.h"

namespace {

using Tallow::Tools::CameraItem;
using Tallow::Tools::CameraManager;
using Tallow::Tools::ECameraType;

class CameraRigTest : public testing_support::CrowdFixture {
 protected:
  // Follower and camera sit on the same object, so moving the follower moves the view. The target
  // is left unset; a test calls SetTarget or assigns it before expecting any following.
  CameraFollow* MakeRig(float smoothSpeed) {
    engine::GameObject* rig = Create("Rig");
    auto* follow = rig->AddComponent<CameraFollow>();
    follow->camera = rig->AddComponent<engine::Camera>();
    follow->smoothSpeed = smoothSpeed;
    follow->ofset = {0, 0, -8};
    return follow;
  }
  // Distance still to be covered. The desired point is recomputed from the live anchor at each
  // call, so an anchor that moves between two calls changes the result as well.
  float Gap(CameraFollow* follow) {
    const engine::Vec3 desired = Live("Crew/Anchor")->GetTransform().Position() + follow->ofset;
    return glm::distance(follow->GetTransform().Position(), desired);
  }
};

// The rig starts 8 units off along x and closes a quarter of the remaining gap per frame: 8 - 2 =
// 6, then 6 - 1.5 = 4.5.
TEST_F(CameraRigTest, TrailsTheAnchorByAFractionPerFrame) {
  StartLevel();
  CameraFollow* follow = MakeRig(0.25f);
  follow->GetTransform().SetPosition(Live("Crew/Anchor")->GetTransform().Position() + follow->ofset +
                                     engine::Vec3{8, 0, 0});
  follow->SetTarget();
  // The expected gaps hold for a resting anchor, so the crew is switched off before the first
  // frame.
  LiveCrew()->SetEnabled(false);
  Step();
  EXPECT_NEAR(Gap(follow), 6.0f, 1e-3f);
  Step();
  EXPECT_NEAR(Gap(follow), 4.5f, 1e-3f);
  // Both vectors have length one, so a dot product of 1 means that the camera looks straight at
  // the anchor, even while it still lags behind.
  const engine::Vec3 look =
      engine::Normalized(Live("Crew/Anchor")->GetTransform().Position() - follow->GetTransform().Position());
  EXPECT_NEAR(glm::dot(look, follow->GetTransform().Forward()), 1.0f, 1e-4f);
}

// Speed 2 acts as 1 and closes the whole gap at once; speed -1 acts as 0 and leaves all 8 units,
// instead of pushing the camera away.
TEST_F(CameraRigTest, SmoothSpeedIsClamped) {
  StartLevel();
  struct Case {
    float speed, gapAfter;
  } cases[] = {{2, 0}, {-1, 8}};
  for (const Case& c : cases) {
    CameraFollow* follow = MakeRig(c.speed);
    follow->GetTransform().SetPosition(Live("Crew/Anchor")->GetTransform().Position() + follow->ofset +
                                       engine::Vec3{8, 0, 0});
    follow->target = &Live("Crew/Anchor")->GetTransform();
    // Called directly instead of through a frame, so the smoothing is applied exactly once for the
    // measurement.
    follow->CameraFollowTarget();
    EXPECT_NEAR(Gap(follow), c.gapAfter, 1e-3f);
    World().DestroyImmediate(&follow->GetGameObject());
  }
}

TEST_F(CameraRigTest, NewStageStopsFollowingAndGlidesToTheMarker) {
  engine::GameObject* marker = AddBox("Arena", {10, 20, 30}, {1, 1, 1});
  marker->AddComponent<CameraPosition>();
  marker->GetTransform().SetLocalEulerAngles({40, 0, 0});
  StartLevel();
  CameraFollow* follow = MakeRig(0.25f);
  follow->SetTarget();
  Step();
  follow->CameraNewStage();
  // Lens values are read before another frame runs: they change at once, while position and
  // rotation get 1.5 seconds to arrive.
  EXPECT_FLOAT_EQ(follow->camera->FieldOfView(), 17.5f);
  EXPECT_FLOAT_EQ(follow->camera->NearClipPlane(), 8.85f);
  StepSeconds(1.5);
  EXPECT_NEAR(glm::distance(follow->GetTransform().Position(), engine::Vec3{10, 20, 30}), 0.0f, 1e-3f);
  EXPECT_NEAR(follow->GetTransform().EulerAngles().x, 40.0f, 1e-2f);
  // Moving the anchor far away shows that following has ended; a rig still attached would leave
  // the marker within these five frames.
  Live("Crew/Anchor")->GetTransform().SetPosition({0, 0.2f, 50});
  Step(5);
  EXPECT_NEAR(glm::distance(follow->GetTransform().Position(), engine::Vec3{10, 20, 30}), 0.0f, 1e-3f);
}

class CameraRegistryTest : public testing_support::WorldFixture {
 protected:
  engine::GameObject* Load(const std::string& text) {
    return World().Instantiate(*engine::TemplateLoader::ParseTemplate(World(), text, "cameras.json"));
  }
};

// Type 2 in the data is ECameraType::UI. The item is registered as soon as Instantiate returns,
// without a frame in between, and an unregistered type such as GAME yields null.
TEST_F(CameraRegistryTest, ItemsRegisterByTypeAndDestroyedOnesAreForgotten) {
  engine::GameObject* ui = Load(
      R"({"id": "c", "components": [{"type": "Camera"}, {"type": "CameraItem", "_camera": "@c", "_cameraType": 2}]})");
  CameraManager* manager = CameraManager::Instance();
  EXPECT_EQ(manager->GetGameObject().Name(), "CameraManager [DontDestroy]");
  ASSERT_NE(manager->GetCamera(ECameraType::UI), nullptr);
  EXPECT_EQ(manager->GetCamera(ECameraType::UI)->Camera(), ui->GetComponent<engine::Camera>());
  EXPECT_EQ(manager->GetCamera(ECameraType::GAME), nullptr);

  engine::GameObject* canvas = Load(
      R"({"id": "k", "components": [{"type": "Canvas"}, {"type": "UICanvasCameraSetter", "_canvas": "@k", "_cameraType": 2}]})");
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->GetRenderMode(), engine::Canvas::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->WorldCamera(), ui->GetComponent<engine::Camera>());

  // Once the UI camera is gone, the lookup returns null again, and a canvas loaded afterwards ends
  // in overlay mode instead of camera mode.
  World().DestroyImmediate(ui);
  EXPECT_EQ(manager->GetCamera(ECameraType::UI), nullptr);
  engine::GameObject* overlay = Load(
      R"({"id": "k", "components": [{"type": "Canvas", "renderMode": 1}, {"type": "UICanvasCameraSetter", "_canvas": "@k", "_cameraType": 2}]})");
  EXPECT_EQ(overlay->GetComponent<engine::Canvas>()->GetRenderMode(), engine::Canvas::RenderMode::ScreenSpaceOverlay);
}

TEST_F(CameraRegistryTest, ASecondManagerRemovesItself) {
  CameraManager* first = CameraManager::Instance();
  engine::GameObject* second = Create("second");
  second->AddComponent<CameraManager>();
  // The reference turns false when its object is destroyed, so the check covers the whole game
  // object and not just the surplus component.
  engine::Ref<engine::GameObject> secondRef = second;
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(CameraManager::Instance(), first);
}

}  // namespace

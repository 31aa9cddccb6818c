/*
 * Checks the camera's conversions between world, screen, viewport and clip space, and the choice
 * of the main camera. The fixture sets the screen size and places one tagged camera, and the tests
 * build their points from that camera's own position and axes, so the expected pixels stay simple
 * although the camera is moved and turned.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

class CameraTest : public testing_support::WorldFixture {
 protected:
  // A 540 by 960 screen has its centre at (270, 480). The camera is off the origin and turned on
  // two axes, so a conversion that ignored its position or rotation would not pass.
  CameraTest() {
    Screen::SetSize(540, 960);
    GameObject* object = Create("Camera");
    object->SetTag("MainCamera");
    camera_ = object->AddComponent<Camera>();
    camera_->SetFieldOfView(60);
    object->GetTransform().SetPosition({1, 5, -10});
    object->GetTransform().SetEulerAngles({20, 30, 0});
  }
  Camera* camera_;
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenPointsHaveTheOriginBottomLeftAndYUp) {
  const Transform& eye = camera_->GetTransform();
  const Vec3 ahead = eye.Position() + eye.Forward() * 8.0f;
  ExpectNear(camera_->WorldToScreenPoint(ahead), {270, 480, 8}, 1e-3f, "straight ahead: the centre, 8 m deep");
  // One unit sideways at depth 8 is about 104 pixels, as 480 pixels span 8 * tan(30°) = 4.62
  // units. The other coordinate must stay at the centre.
  const Vec3 right = camera_->WorldToScreenPoint(ahead + eye.Right());
  const Vec3 up = camera_->WorldToScreenPoint(ahead + eye.Up());
  EXPECT_GT(right.x, 270);
  EXPECT_NEAR(right.y, 480, 1e-3f);
  EXPECT_GT(up.y, 480);
  EXPECT_NEAR(up.x, 270, 1e-3f);
  // The top edge of the screen is half the vertical field of view up.
  const Vec3 top = camera_->WorldToScreenPoint(ahead + eye.Up() * (8.0f * std::tan(30 * kDeg2Rad)));
  EXPECT_NEAR(top.y, 960, 1e-2f);
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
  for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{3, 1, 4}, Vec3{-2, 0.5f, 12}}) {
    const Vec3 screen = camera_->WorldToScreenPoint(world);
    ExpectNear(camera_->ScreenToWorldPoint(screen), world, 1e-3f, "screen round trip");
    const Ray ray = camera_->ScreenPointToRay({screen.x, screen.y});
    // Length along the ray of the spot nearest to the point, given a unit direction. That spot
    // equals the point only if the ray really passes through it.
    const float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 1e-3f, "the ray through a point's screen position passes through it");
  }
  ExpectNear(camera_->ViewportPointToRay({0.5f, 0.5f}).direction, camera_->GetTransform().Forward(), 1e-5f,
             "the centre ray looks forward");
  // The right half covers x from 270 to 540, hence the centre at 405.
  camera_->SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_NEAR(camera_->WorldToScreenPoint(camera_->GetTransform().Position() + camera_->GetTransform().Forward()).x,
              405, 1e-3f)
      << "a camera on the right half centres there";
}

TEST_F(CameraTest, ClipSpaceKeepsRightOnTheRightAndDepthInFront) {
  const Mat4 clip = ClipFromWorld(*camera_, camera_->Aspect());
  const Transform& eye = camera_->GetTransform();
  // Five units ahead and one to the right gives x / w of about 1 / (5 * tan(30°) * 0.5625) = 0.62,
  // well inside the view.
  const Vec4 ahead = clip * Vec4(eye.Position() + eye.Forward() * 5.0f + eye.Right(), 1);
  EXPECT_GT(ahead.w, 0);
  EXPECT_GT(ahead.x / ahead.w, 0) << "no mirroring";
  EXPECT_GT(ahead.z / ahead.w, -1);
  EXPECT_LT(ahead.z / ahead.w, 1);
  const Vec4 nearPlane = clip * Vec4(eye.Position() + eye.Forward() * camera_->NearClipPlane(), 1);
  // Depth follows the OpenGL range, where the near plane lands on -1.
  EXPECT_NEAR(nearPlane.z / nearPlane.w, -1, 1e-4f);
  const Vec4 behind = clip * Vec4(eye.Position() - eye.Forward(), 1);
  EXPECT_LT(behind.w, 0);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), camera_);
  Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera_);
  // The untagged camera is still enabled, yet it must not step in as the main one.
  camera_->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace

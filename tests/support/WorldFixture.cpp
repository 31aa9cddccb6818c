/*
 * Gives a test its own world, data folder and preference file, so stored values do not carry over.
 * The constructor points the engine's global services at them and fixes the random seed before it
 * creates the world. The destructor drops the world before deleting the folder.
 */
#include "support/WorldFixture.h"

#include <unistd.h>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Assets.h"

namespace testing_support {

WorldFixture::WorldFixture() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dataDir_ = std::filesystem::temp_directory_path() /
             ("throng-test-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  engine::DataDirectory::Set(dataDir_);
  engine::PreferenceStore::UseFile(dataDir_ / "prefs.json");
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  engine::Random::InitState(12345);
  world_ = std::make_unique<engine::World>();
}

void WorldFixture::TearDown() { world_.reset(); }

WorldFixture::~WorldFixture() {
  world_.reset();
  std::error_code error;
  std::filesystem::remove_all(dataDir_, error);
}

void WorldFixture::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void WorldFixture::StepSeconds(double seconds, double dt) {
  // Steps of 1/60 may add up to slightly less than the target; the 1e-9 margin keeps that rounding
  // from costing an extra frame.
  const double end = world_->Clock().realtime + seconds - 1e-9;
  while (world_->Clock().realtime < end) world_->Frame(dt);
}

engine::GameObject* WorldFixture::Create(const std::string& name, engine::Transform* parent) {
  return world_->CreateGameObject(name, parent);
}

}  // namespace testing_support

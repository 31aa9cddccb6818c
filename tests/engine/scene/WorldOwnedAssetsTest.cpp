/*
 * Checks that meshes, materials, clips and controllers loaded while a world exists belong to that
 * world. The tests load or change something in one world, end it, and look at the same asset in a
 * second world, which must start afresh. The loads take no world argument, so the order in which
 * worlds are created and destroyed decides which one they serve.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SharedAsset.h"
#include "engine/scene/Assets.h"

namespace {

using namespace engine;

TEST(WorldOwnedAssetsTest, ASharedAssetIsSharedInItsWorldAndGoesWithIt) {
  // Weak on purpose: a shared pointer held here would keep the mesh alive past its world and
  // defeat the check below.
  std::weak_ptr<Mesh> firstWorldCube;
  {
    World world;
    const SharedAsset<Mesh> cube = SharedAsset<Mesh>::Load("primitives/cube");
    EXPECT_EQ(SharedAsset<Mesh>::Load("primitives/cube").Get(), cube.Get());
    EXPECT_NE(SharedAsset<Mesh>::Load("primitives/sphere").Get(), cube.Get());
    cube->SetName("changed in the first world");
    firstWorldCube = cube.Share();
  }
  EXPECT_TRUE(firstWorldCube.expired()) << "a mesh loaded by a world outlives it";
  World second;
  // The rename in the first world must not show here, so the cube has to be made anew.
  EXPECT_EQ(SharedAsset<Mesh>::Load("primitives/cube")->Name(), "Cube");
}

TEST(WorldOwnedAssetsTest, TheDefaultMaterialIsChangedOnlyInItsWorld) {
  const Color red{1, 0, 0, 1};
  {
    World world;
    const MeshRenderer* first = world.CreateGameObject()->AddComponent<MeshRenderer>();
    const MeshRenderer* second = world.CreateGameObject()->AddComponent<MeshRenderer>();
    first->SharedMaterial()->SetColor(red);
    // Neither renderer was given a material, so both use the default one, and a change made
    // through the first shows in the second.
    EXPECT_EQ(second->SharedMaterial()->GetColor(), red);
  }
  World next;
  EXPECT_EQ(next.CreateGameObject()->AddComponent<MeshRenderer>()->SharedMaterial()->GetColor(), (Color{1, 1, 1, 1}));
}

class WorldOwnedAnimationsTest : public ::testing::Test {
 protected:
  WorldOwnedAnimationsTest()
      : root_(std::filesystem::temp_directory_path() / ("throng-asset-cache-" + std::to_string(::getpid()))) {
    // The process id keeps test processes running side by side apart; a folder left by an earlier
    // run with the same id is cleared first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "anim");
    Assets::SetRoot(root_);
  }
  ~WorldOwnedAnimationsTest() override {
    Assets::SetRoot(THRONG_ASSETS_DIR);
    std::filesystem::remove_all(root_);
  }
  // Replaces both files, so the controller's state name and the clip's length change together and
  // either one betrays a fresh read.
  void Write(const std::string& state, float length) {
    std::ofstream(root_ / "anim/clip.json") << R"({"length": )" << length << R"(, "tracks": []})";
    std::ofstream(root_ / "anim/controller.json") << R"({"defaultState": ")" << state << R"(", "states": [{"name": ")"
                                                  << state << R"(", "clip": "anim/clip.json"}], "transitions": []})";
  }
  static void ExpectLoads(const std::string& state, float length) {
    const AnimatorController controller = AnimatorController::Load("anim/controller.json");
    EXPECT_GE(controller.FindState(state), 0) << state;
    ASSERT_EQ(controller.States().size(), 1u);
    // The clip is checked both through the controller and by a direct load, since both ways must
    // agree on the same reading of the file.
    EXPECT_EQ(controller.States().front().clip->Length(), length);
    EXPECT_EQ(AnimationClip::Load("anim/clip.json")->Length(), length);
  }

  std::filesystem::path root_;
  // Optional, so that a test can end one world and begin another while the files stay in place.
  std::optional<World> world_;
};

// Files read once per world: edits show in the next world, never halfway through one.
TEST_F(WorldOwnedAnimationsTest, ControllersAndClipsAreReadOncePerWorld) {
  world_.emplace();
  Write("First", 1);
  ExpectLoads("First", 1);
  // The files now differ from what the world has read; the loads that follow must still give the
  // first contents.
  Write("Second", 2);
  ExpectLoads("First", 1);
  world_.reset();
  world_.emplace();
  ExpectLoads("Second", 2);
}

}  // namespace

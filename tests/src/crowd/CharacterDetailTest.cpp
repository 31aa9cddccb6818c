#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "crowd/Player.h"
#include "crowd/TeamColors.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneBatcher.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameData.h"
#include "support/WorldFixture.h"

namespace {

using engine::MeshRenderer;

/// The shipped character templates seen by the game's batcher: which of a
/// character's renderers draw, and with which material.
class CharacterDetailTest : public testing_support::WorldFixture {
 protected:
  CharacterDetailTest() {
    engine::Screen::SetSize(540, 960);
    Create("GameData")->AddComponent<GameData>();
    camera_ = Create("Camera")->AddComponent<engine::Camera>();  // looking along +z
    camera_->GetTransform().SetPosition({0, 1, 0});
  }

  /// Beyond this distance from the camera a character draws its far list.
  float Distance() {
    return World()
        .GetSystem<engine::TemplateLibrary>()
        .Get("prefabs/character.json")
        .GetComponent<engine::LodGroup>()
        ->Distance();
  }

  engine::GameObject* Spawn(const std::string& path, const engine::Vec3& at) {
    engine::GameObject& original = World().GetSystem<engine::TemplateLibrary>().Get(path);
    engine::GameObject* live = World().Instantiate(original);
    live->GetTransform().SetPosition(at);
    return live;
  }

  /// The renderers of `root` the batcher drew, each with the material it drew with;
  /// an instance is matched to its renderer by mesh and world matrix.
  std::map<const MeshRenderer*, const engine::Material*> Drawn(const engine::GameObject& root) {
    batcher_.Collect(World().GetSystem<engine::RenderSystem>(), *camera_, 540.0f / 960.0f);
    std::map<const MeshRenderer*, const engine::Material*> drawn;
    const auto renderers = root.GetComponentsInChildren<MeshRenderer>();
    for (const auto& batch : batcher_.Opaque()) {
      for (size_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
        for (const MeshRenderer* renderer : renderers) {
          if (renderer->Filter()->SharedMesh() == batch.mesh &&
              renderer->GetTransform().LocalToWorld() == batcher_.Instances()[i])
            drawn[renderer] = batch.material;
        }
      }
    }
    return drawn;
  }

  static int Triangles(const std::map<const MeshRenderer*, const engine::Material*>& drawn) {
    int triangles = 0;
    for (const auto& [renderer, material] : drawn) triangles += renderer->Filter()->SharedMesh()->TriangleCount();
    return triangles;
  }

  engine::Camera* camera_ = nullptr;
  engine::SceneBatcher batcher_;
};

TEST_F(CharacterDetailTest, NearCharactersDrawInFullAndFarOnesAsTheirFewMeshesInTheirTeamColour) {
  struct Case {
    const char* path;
    bool team;
  };
  for (const Case c : {Case{"prefabs/character.json", false}, Case{"prefabs/character_team.json", true}}) {
    SCOPED_TRACE(c.path);
    engine::GameObject* near = Spawn(c.path, {-1, 0, Distance() * 0.6f});
    engine::GameObject* far = Spawn(c.path, {1, 0, Distance() * 1.5f});
    Step(2);  // team colours are painted on the first frame

    const auto* lod = near->GetComponent<engine::LodGroup>();
    ASSERT_NE(lod, nullptr);
    ASSERT_FALSE(lod->Near().empty());
    ASSERT_FALSE(lod->Far().empty());
    const auto nearDrawn = Drawn(*near);
    const auto farDrawn = Drawn(*far);
    for (const auto& [character, drawn] : {std::pair{near, nearDrawn}, std::pair{far, farDrawn}}) {
      const bool isFar = character == far;
      const auto* group = character->GetComponent<engine::LodGroup>();
      for (const auto& shown : isFar ? group->Far() : group->Near())
        EXPECT_TRUE(drawn.contains(shown.Get())) << shown->GetGameObject().Name() << " is left out";
      for (const auto& hidden : isFar ? group->Near() : group->Far())
        EXPECT_FALSE(drawn.contains(hidden.Get())) << hidden->GetGameObject().Name() << " draws";
    }

    // From far the character wears the colours it wears near: its team's tint and its skin.
    std::set<const engine::Material*> nearColours;
    for (const auto& [renderer, material] : nearDrawn) nearColours.insert(material);
    std::set<const engine::Material*> farColours;
    for (const auto& part : far->GetComponent<engine::LodGroup>()->Far()) {
      ASSERT_TRUE(farDrawn.contains(part.Get()));
      farColours.insert(farDrawn.at(part.Get()));
      EXPECT_TRUE(nearColours.contains(farDrawn.at(part.Get())))
          << part->GetGameObject().Name() << " has its own colour";
    }
    const auto* colours = far->GetComponent<TeamColors>();
    EXPECT_TRUE(farColours.contains((c.team ? colours->teamMaterial : colours->freeMaterial).Get()));
    EXPECT_LT(Triangles(farDrawn) * 3, Triangles(nearDrawn)) << "far meshes are simpler";
    World().DestroyImmediate(near);
    World().DestroyImmediate(far);
  }
}

TEST_F(CharacterDetailTest, AVoltageDeathHidesTheFarBodyAsItHidesTheNearOne) {
  engine::GameObject* far = Spawn("prefabs/character.json", {0, 0, Distance() * 1.5f});
  Step();
  far->GetComponent<Player>()->Die(false);
  Step();
  const auto drawn = Drawn(*far);
  for (const auto& part : far->GetComponent<engine::LodGroup>()->Far())
    EXPECT_FALSE(drawn.contains(part.Get())) << part->GetGameObject().Name() << " still draws";
  const engine::GameObject* skeleton = far->GetComponent<Player>()->skeletonVoltage.Get();
  ASSERT_NE(skeleton, nullptr);
  for (const MeshRenderer* spark : skeleton->GetComponentsInChildren<MeshRenderer>())
    EXPECT_TRUE(drawn.contains(spark)) << spark->GetGameObject().Name() << " is left out";
}

}  // namespace

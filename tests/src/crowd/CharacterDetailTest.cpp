#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "crowd/Player.h"
#include "crowd/RandomCharacterSkin.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/SharedAsset.h"
#include "engine/render/gl/GlBackend.h"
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
    // Same 540 to 960 ratio that is passed to the batcher when it collects.
    engine::Screen::SetSize(540, 960);
    Create("GameData")->AddComponent<GameData>();
    camera_ = Create("Camera")->AddComponent<engine::Camera>();  // looking along +z
    camera_->GetTransform().SetPosition({0, 1, 0});
  }

  const engine::LodGroup& TemplateLod() {
    return *World().GetSystem<engine::TemplateLibrary>().Get("prefabs/character.json").GetComponent<engine::LodGroup>();
  }
  /// Beyond this distance from the camera a character draws its far list, in a crowd larger than its quota.
  float Distance() { return TemplateLod().Distance(); }
  /// Where a far character still draws its far meshes, short of standing in as a picture.
  float FarMeshDistance() { return (TemplateLod().Distance() + TemplateLod().ImpostorDistance()) * 0.5f; }

  /// The quota of characters in a row nearer the camera than anything a test places: with them the cast is a crowd.
  std::vector<engine::GameObject*> Crowd() {
    std::vector<engine::GameObject*> crowd;
    const int quota = TemplateLod().FullDetailQuota();
    // Centred on x = 0 in steps of 0.6: a quota of 4 would stand at -1.2, -0.6, 0 and 0.6. At 0.4
    // of the distance they are closer than the 0.6 and 1.5 used for the characters under test.
    for (int i = 0; i < quota; ++i)
      crowd.push_back(
          Spawn("prefabs/character.json", {0.6f * static_cast<float>(i - quota / 2), 0, Distance() * 0.4f}));
    return crowd;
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
    // Collects afresh on each call, so the result reflects the scene as it is now; step the world
    // first if a change needs a frame to show.
    batcher_.Collect(World().GetSystem<engine::RenderSystem>(), *camera_, 540.0f / 960.0f);
    std::map<const MeshRenderer*, const engine::Material*> drawn;
    const auto renderers = root.GetComponentsInChildren<MeshRenderer>();
    for (const auto& batch : batcher_.Opaque()) {
      // A batch owns a contiguous run of the shared instance array: first 10 and count 3 means
      // instances 10, 11 and 12.
      for (size_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
        for (const MeshRenderer* renderer : renderers) {
          // Renderers sharing both mesh and matrix cannot be told apart here, so characters being
          // compared must stand at different places, as x = -1 and x = 1 do below.
          if (renderer->Filter()->SharedMesh() == batch.mesh &&
              renderer->GetTransform().LocalToWorld() == batcher_.Instances()[i])
            drawn[renderer] = batch.material;
        }
      }
    }
    return drawn;
  }

  // Counts a mesh once for every renderer that drew it, since instances sharing a mesh still cost
  // their own triangles.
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
    const char* body;  // the object with the level of detail, under the template's root
    const char* tint;
  };
  const Case cases[] = {
      {"prefabs/character.json", "", "materials/free_character.json"},
      {"prefabs/character_team.json", "", "materials/player_team.json"},
      {"prefabs/enemy.json", "Mover/Body", "materials/enemy.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::GameObject* near = Spawn(c.path, {-1, 0, 0});
    engine::GameObject* far = Spawn(c.path, {1, 0, 0});
    const auto lodOf = [&](engine::GameObject* root) {
      engine::Transform* body = *c.body ? root->GetTransform().Find(c.body) : &root->GetTransform();
      return body ? body->GetGameObject().GetComponent<engine::LodGroup>() : nullptr;
    };
    const engine::LodGroup* nearLod = lodOf(near);
    const engine::LodGroup* farLod = lodOf(far);
    ASSERT_NE(nearLod, nullptr);
    ASSERT_NE(farLod, nullptr);
    ASSERT_FALSE(farLod->Near().empty());
    ASSERT_FALSE(farLod->Far().empty());
    near->GetTransform().SetPosition({-1, 0, nearLod->Distance() * 0.6f});
    ASSERT_GT(farLod->ImpostorDistance(), farLod->Distance());
    far->GetTransform().SetPosition({1, 0, (farLod->Distance() + farLod->ImpostorDistance()) * 0.5f});
    Step(2);  // team colours are painted on the first frame
    const auto alone = Drawn(*far);
    for (const auto& part : farLod->Near()) {
      if (part->GetGameObject().ActiveInHierarchy()) {
        EXPECT_TRUE(alone.contains(part.Get())) << part->GetGameObject().Name() << ": a small cast keeps its detail";
      }
    }

    const std::vector<engine::GameObject*> crowd = Crowd();
    Step();
    const auto nearDrawn = Drawn(*near);
    const auto farDrawn = Drawn(*far);
    for (const auto& [lod, drawn, isFar] :
         {std::tuple{nearLod, nearDrawn, false}, std::tuple{farLod, farDrawn, true}}) {
      for (const auto& shown : isFar ? lod->Far() : lod->Near()) {
        if (shown->GetGameObject().ActiveInHierarchy()) {
          EXPECT_TRUE(drawn.contains(shown.Get())) << shown->GetGameObject().Name() << " is left out";
        }
      }
      const auto& shownList = isFar ? lod->Far() : lod->Near();
      for (const auto& hidden : isFar ? lod->Near() : lod->Far()) {
        if (std::find(shownList.begin(), shownList.end(), hidden) != shownList.end()) continue;  // on both levels
        EXPECT_FALSE(drawn.contains(hidden.Get())) << hidden->GetGameObject().Name() << " draws";
      }
    }

    // From far the character wears the colours it wears near: its team's tint, its skin and its hat.
    std::set<const engine::Material*> nearColours;
    for (const auto& [renderer, material] : alone) nearColours.insert(material);
    std::set<const engine::Material*> farColours;
    for (const auto& part : farLod->Far()) {
      if (!farDrawn.contains(part.Get())) continue;
      farColours.insert(farDrawn.at(part.Get()));
      EXPECT_TRUE(nearColours.contains(farDrawn.at(part.Get())))
          << part->GetGameObject().Name() << " has its own colour";
    }
    EXPECT_TRUE(farColours.contains(engine::SharedAsset<engine::Material>::Load(c.tint).Get()));
    // Near, each part has the segments its size on screen needs, about 1,500
    // triangles in all; far, a handful of 16-48 triangle meshes.
    EXPECT_LE(Triangles(alone), 1600) << "a near character stays light enough for a crowd";
    EXPECT_LT(Triangles(farDrawn) * 5, Triangles(alone)) << "far meshes are simpler";
    for (engine::GameObject* character : crowd) World().DestroyImmediate(character);
    World().DestroyImmediate(near);
    World().DestroyImmediate(far);
  }
}

TEST_F(CharacterDetailTest, AVoltageDeathHidesTheFarBodyAsItHidesTheNearOne) {
  Crowd();
  // A living character stands in as a picture beyond the far meshes; a dead one never does.
  for (const float distance : {FarMeshDistance(), TemplateLod().ImpostorDistance() + 5}) {
    SCOPED_TRACE(distance);
    engine::GameObject* far = Spawn("prefabs/character.json", {0, 0, distance});
    Step();
    const auto* lod = far->GetComponent<engine::LodGroup>();
    ASSERT_FALSE(lod->Far().empty());
    const bool standsIn = distance > TemplateLod().ImpostorDistance();
    EXPECT_EQ(Drawn(*far).contains(lod->Far()[0].Get()), !standsIn);
    EXPECT_EQ(batcher_.ImpostorCount(), standsIn ? 1 : 0);
    auto* player = far->GetComponent<Player>();
    player->Die(false);
    Step();
    // Only the sparks and the worn hat and back piece show.
    const engine::GameObject* skeleton = player->skeletonVoltage.Get();
    const auto* skin = far->GetComponent<RandomCharacterSkin>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skin, nullptr);
    const auto under = [](const MeshRenderer* renderer, const std::vector<engine::Ref<engine::GameObject>>& objects) {
      return std::any_of(objects.begin(), objects.end(), [&](const engine::Ref<engine::GameObject>& object) {
        return object && renderer->GetTransform().IsChildOf(object->GetTransform());
      });
    };
    const auto drawn = Drawn(*far);
    EXPECT_EQ(batcher_.ImpostorCount(), 0);
    for (const auto& [renderer, material] : drawn) {
      EXPECT_TRUE(renderer->GetTransform().IsChildOf(skeleton->GetTransform()) || under(renderer, skin->headSkin) ||
                  under(renderer, skin->backSkin))
          << renderer->GetGameObject().Name() << " still draws";
    }
    for (const MeshRenderer* spark : skeleton->GetComponentsInChildren<MeshRenderer>())
      EXPECT_TRUE(drawn.contains(spark)) << spark->GetGameObject().Name() << " is left out";
    World().DestroyImmediate(far);
  }
}

/// The pixels of a picture that are not the background.
std::vector<bool> Covered(const engine::Bitmap& image, const engine::Color& background) {
  std::vector<bool> covered;
  for (size_t i = 0; i + 3 < image.Pixels().size(); i += 4) {
    const int r = image.Pixels()[i], g = image.Pixels()[i + 1], b = image.Pixels()[i + 2];
    const auto near = [](int value, float expected) { return std::abs(value - expected * 255) < 6; };
    covered.push_back(!(near(r, background.r) && near(g, background.g) && near(b, background.b)));
  }
  return covered;
}

TEST_F(CharacterDetailTest, AFarCharacterStandsInAsAPictureThatLooksLikeItsMeshes) {
  std::string error;
  std::unique_ptr<engine::OffscreenRenderer> renderer = engine::OffscreenRenderer::Create(270, 480, error);
  if (!renderer) GTEST_SKIP() << "no OpenGL context can be created here: " << error;
  renderer->Attach(World());
  // A crowd behind the eye makes the cast big enough to simplify; a narrow view fills the picture with one far
  // character.
  for (int i = 0; i < TemplateLod().FullDetailQuota(); ++i)
    Spawn("prefabs/character_team.json", {0.6f * static_cast<float>(i), 0, -10});
  const float distance = TemplateLod().ImpostorDistance() + 8;
  engine::GameObject* far = Spawn("prefabs/character_team.json", {0, 0, distance});
  far->GetTransform().SetRotation(engine::Euler(0, 150, 0));
  camera_->GetTransform().SetPosition({0, 6, 0});
  camera_->GetTransform().SetRotation(engine::Euler(glm::degrees(std::atan2(5.1f, distance)), 0, 0));
  camera_->SetFieldOfView(5);
  camera_->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
  const engine::Color background = camera_->BackgroundColor();
  Step(3);  // the picture is baked the first time the look is seen

  auto* lod = far->GetComponent<engine::LodGroup>();
  renderer->RenderNow();
  const engine::Bitmap standIn = renderer->ReadPixels();
  EXPECT_EQ(renderer->Backend().LastFrame().impostors, 1);
  const float impostorDistance = lod->ImpostorDistance();
  lod->SetImpostorDistance(0);
  renderer->RenderNow();
  const engine::Bitmap meshes = renderer->ReadPixels();
  EXPECT_EQ(renderer->Backend().LastFrame().impostors, 0);
  lod->SetImpostorDistance(impostorDistance);

  const std::vector<bool> a = Covered(standIn, background), b = Covered(meshes, background);
  int both = 0, either = 0, inMeshes = 0;
  engine::Vec3 colourA{0, 0, 0}, colourB{0, 0, 0};
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
    inMeshes += b[i];
    for (int c = 0; c < 3; ++c) {
      if (a[i]) colourA[c] += standIn.Pixels()[i * 4 + static_cast<size_t>(c)];
      if (b[i]) colourB[c] += meshes.Pixels()[i * 4 + static_cast<size_t>(c)];
    }
  }
  ASSERT_GT(inMeshes, 1500) << "the character fills a good part of the view";
  EXPECT_GT(static_cast<float>(both) / static_cast<float>(either), 0.75f) << "the outlines match";
  const int inPicture = static_cast<int>(std::count(a.begin(), a.end(), true));
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(colourA[c] / static_cast<float>(inPicture), colourB[c] / static_cast<float>(inMeshes), 12)
        << "channel " << c << ": the picture keeps the colours";
  }
  renderer.reset();
}

}  // namespace

/*
 * Checks what the scene batcher decides to draw: opaque parts grouped by mesh and material,
 * transparent parts in depth order, shadows, culling and levels of detail. Tests build objects in
 * front of a camera, run a pass and read the lists it leaves in the batcher. One batcher serves
 * all passes of a test, so changes made between two passes also show whether anything kept from
 * the earlier pass is still used. The last test repeats a pass on a different number of threads
 * and expects identical lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/jobs/JobSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneBatcher.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

class SceneBatcherTest : public testing_support::WorldFixture {
 protected:
  SceneBatcherTest() {
    Screen::SetSize(540, 960);
    camera_ = Create("Camera")->AddComponent<Camera>();  // at the origin, looking along +z
  }
  // Makes a visible part with both components it needs. Passing the same mesh and material
  // pointers again is what lets parts fall into one batch.
  MeshRenderer* Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, const Vec3& at) {
    GameObject* object = Create("Part");
    object->GetTransform().SetPosition(at);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
  // Returns the fixture's own batcher, so a reference from an earlier call shows the results of
  // the latest pass. Copy the lists first when two passes are to be compared.
  const SceneBatcher& Collect() {
    batcher_.Collect(World().GetSystem<RenderSystem>(), *camera_, camera_->Aspect());
    return batcher_;
  }

  // Adds up across batches, since one material may be used with several meshes. Transparent parts
  // are not counted.
  size_t InstancesOf(const Material* material) {
    size_t count = 0;
    for (const auto& batch : batcher_.Opaque()) count += batch.material == material ? batch.instanceCount : 0;
    return count;
  }

  // Belongs to the world, which holds the camera's object.
  Camera* camera_;
  SceneBatcher batcher_;
  std::shared_ptr<Mesh> cube_ = std::make_shared<Mesh>(Primitives::Cube());
  std::shared_ptr<Mesh> sphere_ = std::make_shared<Mesh>(Primitives::Sphere());
};

// Three red cubes, one blue cube and one red sphere make three groups and five instances. The blue
// sphere is switched off and would be a fourth group, which is what appears once it is enabled.
TEST_F(SceneBatcherTest, OpaquePartsGroupByMeshAndMaterial) {
  auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
  auto blue = std::make_shared<Material>(Color{0, 0, 1, 1});
  for (int i = 0; i < 3; ++i) Add(cube_, red, {0, 0, 5.0f + i});
  Add(cube_, blue, {0, 0, 5});
  Add(sphere_, red, {0, 0, 5});
  MeshRenderer* hidden = Add(sphere_, blue, {0, 0, 6});
  hidden->SetEnabled(false);
  const SceneBatcher& batches = Collect();
  ASSERT_EQ(batches.Opaque().size(), 3u);
  EXPECT_EQ(batches.Opaque()[0].instanceCount, 3u);
  EXPECT_EQ(batches.Opaque()[0].material, red.get());
  EXPECT_EQ(batches.Instances().size(), 5u);
  // Column 3 of a model matrix is its position. The third red cube was placed at 5 + 2 = 7.
  EXPECT_FLOAT_EQ(batches.Instances()[2][3].z, 7) << "the model matrices come along";

  hidden->GetGameObject().SetActive(true);
  hidden->SetEnabled(true);
  EXPECT_EQ(Collect().Opaque().size(), 4u);
}

// Transparent parts are listed one by one, because their order by distance matters more than
// grouping: the sphere at 8 has to come between two cubes that share a mesh. Of the four solid
// cubes, three lie outside the view and are counted as culled.
TEST_F(SceneBatcherTest, TransparentPartsGoFarToNearAndUnseenPartsAreCulled) {
  auto glass = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
  glass->SetTransparent(true);
  auto solid = std::make_shared<Material>();
  Add(cube_, glass, {0, 0, 4});
  Add(cube_, glass, {0, 0, 12});
  Add(sphere_, glass, {0.5f, 0, 8});
  Add(cube_, solid, {0, 0, -5});    // behind the camera
  Add(cube_, solid, {500, 0, 10});  // far off to the side
  Add(cube_, solid, {0, 0, 2000});  // beyond the far plane
  Add(cube_, solid, {0, 0, 10});
  GameObject* feet = Create("Feet");
  feet->GetTransform().SetPosition({0, -1, 6});
  feet->AddComponent<BlobShadow>()->SetRadius(0.6f);

  const SceneBatcher& batches = Collect();
  ASSERT_EQ(batches.Transparent().size(), 3u);
  EXPECT_FLOAT_EQ(batches.Transparent()[0].model[3].z, 12);
  EXPECT_FLOAT_EQ(batches.Transparent()[1].model[3].z, 8);
  EXPECT_FLOAT_EQ(batches.Transparent()[2].model[3].z, 4);
  ASSERT_EQ(batches.Opaque().size(), 1u);
  EXPECT_EQ(batches.Opaque()[0].instanceCount, 1u);
  EXPECT_EQ(batches.CulledCount(), 3);
  ASSERT_EQ(batches.Shadows().size(), 1u);
  // The shadow lies 0.02 above the object's position, so a height of -1 becomes -0.98, and the
  // radius travels in the fourth component.
  EXPECT_EQ(batches.Shadows()[0].centreAndRadius, Vec4(0, -1 + 0.02f, 6, 0.6f));
}

// Each character has three near cubes, one far sphere and one cube in neither list. With a
// distance of 20, the group at 5 shows its three cubes and the one at 30 its sphere, giving 3 and
// 1.
TEST_F(SceneBatcherTest, LevelsOfDetailShowNearPartsOrTheFarMeshByDistance) {
  auto detailed = std::make_shared<Material>(Color{1, 0, 0, 1});
  auto simple = std::make_shared<Material>(Color{0, 0, 1, 1});
  auto always = std::make_shared<Material>();
  std::vector<LodGroup*> groups;
  for (float z : {5.0f, 30.0f}) {
    GameObject* root = Create("Character");
    root->GetTransform().SetPosition({0, 0, z});
    auto* lod = root->AddComponent<LodGroup>();
    std::vector<Ref<MeshRenderer>> parts;
    for (int i = 0; i < 3; ++i) {
      parts.emplace_back(Add(cube_, detailed, {0, 0, z}));
      parts.back()->GetTransform().SetParent(&root->GetTransform());
    }
    lod->SetNear(parts);
    lod->SetFar({Add(sphere_, simple, {0, 0, z})});
    // A child of the character but on neither list, so the level must leave it alone.
    Add(cube_, always, {0, 0, z})->GetTransform().SetParent(&root->GetTransform());
    groups.push_back(lod);
  }
  struct Case {
    const char* what;
    float distance;
    int quota;
    size_t detailed, simple;
  };
  // The quota is compared with the number of groups: two groups against a quota of 2 are all shown
  // in full even beyond the distance, while a quota of 1 is exceeded and distance decides again.
  // With a quota of 0, distance decides from the start.
  const Case cases[] = {
      {"one group within the distance, one beyond", 20, 0, 3, 1},
      {"both beyond", 3, 0, 0, 2},
      {"both within", 40, 0, 6, 0},
      {"both beyond, two groups are a crowd over a quota of one", 3, 1, 0, 2},
      {"both beyond, two groups are within a quota of two", 3, 2, 6, 0},
      {"over its quota a group still goes by distance", 20, 1, 3, 1},
  };
  for (const Case& c : cases) {
    for (LodGroup* group : groups) {
      group->SetDistance(c.distance);
      group->SetFullDetailQuota(c.quota);
    }
    Collect();
    // Each group has exactly one far renderer, so far groups and drawn spheres must agree in
    // number.
    EXPECT_EQ(batcher_.FarGroupCount(), static_cast<int>(c.simple)) << c.what;
    EXPECT_EQ(InstancesOf(detailed.get()), c.detailed) << c.what;
    EXPECT_EQ(InstancesOf(simple.get()), c.simple) << c.what;
    EXPECT_EQ(InstancesOf(always.get()), 2u) << c.what << ": a renderer in neither level always draws";
  }

  // Back to the first case, where the near group shows its cubes and the far group its sphere,
  // before one group loses a part and the other is switched off.
  for (LodGroup* group : groups) {
    group->SetDistance(20);
    group->SetFullDetailQuota(0);
  }
  World().Destroy(&groups[0]->Near()[0]->GetGameObject());
  groups[1]->SetEnabled(false);
  // Destroy gets a step to take effect before the next pass, unlike the DestroyImmediate calls in
  // other tests.
  Step();
  Collect();
  // The first group has two cubes left. The disabled one no longer chooses, so its three cubes and
  // its sphere are drawn together, and that sphere is the one counted below.
  EXPECT_EQ(InstancesOf(detailed.get()), 2u + 3u) << "a destroyed part drops out; a disabled group shows both levels";
  EXPECT_EQ(InstancesOf(simple.get()), 1u);
}

// The group is set up before its lists are filled, then the lists are replaced between passes. A
// renderer's link to its group therefore has to follow each SetNear, both for parts that join and
// for parts that leave.
TEST_F(SceneBatcherTest, ListsChangedOnAnEnabledLevelOfDetailTakeEffect) {
  auto first = std::make_shared<Material>(Color{1, 0, 0, 1});
  auto second = std::make_shared<Material>(Color{0, 1, 0, 1});
  auto simple = std::make_shared<Material>(Color{0, 0, 1, 1});
  GameObject* root = Create("Character");
  root->GetTransform().SetPosition({0, 0, 30});
  auto* lod = root->AddComponent<LodGroup>();
  lod->SetDistance(20);
  MeshRenderer* firstPart = Add(cube_, first, {0, 0, 30});
  MeshRenderer* secondPart = Add(cube_, second, {0, 0, 30});
  lod->SetNear({Ref<MeshRenderer>(firstPart)});
  lod->SetFar({Ref<MeshRenderer>(Add(sphere_, simple, {0, 0, 30}))});
  Collect();
  EXPECT_EQ(InstancesOf(first.get()), 0u) << "beyond the distance the near part is left out";
  EXPECT_EQ(InstancesOf(second.get()), 1u) << "a part in no list draws";

  lod->SetNear({Ref<MeshRenderer>(secondPart)});
  Collect();
  EXPECT_EQ(InstancesOf(first.get()), 1u) << "a part taken off the list draws again";
  EXPECT_EQ(InstancesOf(second.get()), 0u) << "a part put on the near list follows the level";

  // The distance is taken from the group's object, not from the part: the part is at 30, but this
  // group stands at 5 and is within 20, so it shows the part that the first group hides.
  GameObject* other = Create("Other");
  other->GetTransform().SetPosition({0, 0, 5});
  auto* otherLod = other->AddComponent<LodGroup>();
  otherLod->SetDistance(20);
  otherLod->SetNear({Ref<MeshRenderer>(secondPart)});
  Collect();
  EXPECT_EQ(InstancesOf(second.get()), 1u) << "a part two levels of detail list draws once where one shows it";
  // Lists the part twice in one group and raises the distance to 40, so both groups now show it.
  // It must still come out as one instance.
  lod->SetNear({Ref<MeshRenderer>(secondPart), Ref<MeshRenderer>(secondPart)});
  lod->SetDistance(40);
  Collect();
  EXPECT_EQ(InstancesOf(second.get()), 1u) << "and once where both show it";
}

// The renderer exists before its filter and stays enabled throughout, so each change has to be
// noticed without the renderer being switched off and on.
TEST_F(SceneBatcherTest, MeshesAndMaterialsChangedOnAnEnabledPartAreDrawn) {
  auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
  auto blue = std::make_shared<Material>(Color{0, 0, 1, 1});
  GameObject* part = Create("Part");
  part->GetTransform().SetPosition({0, 0, 5});
  auto* renderer = part->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(red);
  Collect();
  EXPECT_TRUE(batcher_.Opaque().empty()) << "no filter, nothing to draw";

  auto* filter = part->AddComponent<MeshFilter>();
  filter->SetSharedMesh(cube_);
  Collect();
  ASSERT_EQ(batcher_.Opaque().size(), 1u) << "a filter added after the renderer";
  EXPECT_EQ(batcher_.Opaque()[0].mesh, cube_.get());

  // The expected mesh and material are functions because the components' own copies do not exist
  // until the change has run. The cases build on one another and must stay in this order: the
  // second expects the sphere set by the first, and the last keeps the material made by the third.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<const Mesh*()> mesh;
    std::function<const Material*()> material;
  };
  const Case cases[] = {
      {"a shared mesh set", [&] { filter->SetSharedMesh(sphere_); }, [&] { return sphere_.get(); },
       [&] { return red.get(); }},
      {"a shared material set", [&] { renderer->SetSharedMaterial(blue); }, [&] { return sphere_.get(); },
       [&] { return blue.get(); }},
      {"the renderer's own material",
       [&] {
         // Asking for the material swaps the renderer's own copy in for the shared blue one, so
         // the batch must carry a new pointer.
         renderer->GetMaterial()->SetColor({0, 1, 0, 1});
       },
       [&] { return sphere_.get(); }, [&] { return renderer->SharedMaterial(); }},
      {"the filter's own mesh", [&] { filter->GetMesh(); }, [&] { return filter->SharedMesh(); },
       [&] { return renderer->SharedMaterial(); }},
  };
  for (const Case& c : cases) {
    c.change();
    Collect();
    ASSERT_EQ(batcher_.Opaque().size(), 1u) << c.what;
    EXPECT_EQ(batcher_.Opaque()[0].mesh, c.mesh()) << c.what;
    EXPECT_EQ(batcher_.Opaque()[0].material, c.material()) << c.what;
  }
  // The last two cases compare the batch with whatever the components hold now, which would also
  // pass if no copy had been made. These two lines show that the copies really replaced the shared
  // assets.
  EXPECT_NE(renderer->SharedMaterial(), blue.get());
  EXPECT_NE(filter->SharedMesh(), sphere_.get());

  // Removes the filter alone; the renderer remains, enabled and with a material, but without a
  // mesh to draw.
  World().DestroyImmediate(filter);
  Collect();
  EXPECT_TRUE(batcher_.Opaque().empty()) << "the filter destroyed, its mesh is not drawn";
}

// No distance is set on the first group, so it relies on the defaults showing its near part at 5.
TEST_F(SceneBatcherTest, APartOfALevelOfDetailSwitchedOffOrReplacedDrawsAsItIsNow) {
  auto part = std::make_shared<Material>(Color{1, 0, 0, 1});
  auto stranger = std::make_shared<Material>(Color{0, 1, 0, 1});
  GameObject* root = Create("Character");
  root->GetTransform().SetPosition({0, 0, 5});
  auto* lod = root->AddComponent<LodGroup>();
  MeshRenderer* near = Add(cube_, part, {0, 0, 5});
  lod->SetNear({Ref<MeshRenderer>(near)});
  Collect();
  EXPECT_EQ(InstancesOf(part.get()), 1u);

  near->SetEnabled(false);
  Collect();
  EXPECT_EQ(InstancesOf(part.get()), 0u) << "switched off";
  near->SetEnabled(true);
  Collect();
  EXPECT_EQ(InstancesOf(part.get()), 1u) << "switched on again";

  // A far group's near part takes the destroyed part's place in the draw records.
  World().DestroyImmediate(&near->GetGameObject());
  GameObject* other = Create("Other");
  other->GetTransform().SetPosition({0, 0, 40});
  auto* otherLod = other->AddComponent<LodGroup>();
  // At 40 this group is beyond its distance and its near part must stay hidden. The first group
  // still lists the destroyed part; if that entry were taken for the newcomer, the first group,
  // being near, would draw it.
  otherLod->SetDistance(20);
  otherLod->SetNear({Ref<MeshRenderer>(Add(cube_, stranger, {0, 0, 40}))});
  Collect();
  EXPECT_EQ(InstancesOf(part.get()), 0u);
  EXPECT_EQ(InstancesOf(stranger.get()), 0u) << "the far group hides it, and the near group does not draw it instead";
}

// Moves 120 characters after a first pass and compares what is drawn with positions worked out by
// hand, first on eight threads and then on one. The expected total is 120 x 4 parts, 4 of the
// nested character and 1 loose sphere, 485 in all.
TEST_F(SceneBatcherTest, ACrowdMovedSinceTheLastPassDrawsWhereItIsNowAtAnyThreadCount) {
  auto skin = std::make_shared<Material>(Color{1, 0, 0, 1});
  auto glass = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
  glass->SetTransparent(true);
  std::vector<Transform*> roots;
  std::vector<Vec3> expected;  // world positions of every part that draws
  // Builds root, hips one unit up, and four parts side by side, the last of them glass, so that
  // both the opaque and the transparent list are filled. The parts hang two levels below the
  // object that is moved, so their positions depend on the whole chain being brought up to date.
  const auto character = [&](Transform* parent, const Vec3& at) {
    GameObject* root = Create("Character");
    root->GetTransform().SetParent(parent);
    root->GetTransform().SetLocalPosition(at);
    GameObject* hips = Create("Hips");
    hips->GetTransform().SetParent(&root->GetTransform());
    hips->GetTransform().SetLocalPosition({0, 1, 0});
    std::vector<Ref<MeshRenderer>> parts;
    for (int k = 0; k < 4; ++k) {
      parts.emplace_back(Add(cube_, k == 3 ? glass : skin, {}));
      parts.back()->GetTransform().SetParent(&hips->GetTransform());
      parts.back()->GetTransform().SetLocalPosition({0.25f * static_cast<float>(k), 0, 0});
    }
    auto* lod = root->AddComponent<LodGroup>();
    lod->SetNear(parts);
    // Far beyond the rows, which lie between 8 and 26, so the groups show their near parts.
    lod->SetDistance(100);
    return &root->GetTransform();
  };
  for (int i = 0; i < 120; ++i) {
    // Twelve to a row, x from -1.5 to 1.25, with rows two units apart.
    roots.push_back(character(nullptr, {0.25f * static_cast<float>(i % 12 - 6), 0, 8.0f + 2.0f * (i / 12)}));
  }
  // Groups whose parts lie elsewhere: one inside another character, one
  // listing a part that hangs from no group at all (its own parts, off the
  // list, still draw).
  Transform* nested = character(roots[7]->Find("Hips"), {0, 0.5f, 0});
  auto* loose = Add(sphere_, skin, {1, 2, 8});
  roots[9]->GetGameObject().GetComponent<LodGroup>()->SetNear({Ref<MeshRenderer>(loose)});
  // This pass sees the crowd where it was built, so anything kept from it is out of date after the
  // move below.
  Collect();

  for (size_t i = 0; i < roots.size(); ++i) {
    const Vec3 at = roots[i]->LocalPosition() + Vec3{0.25f, 0, 0.5f};
    roots[i]->SetLocalPosition(at);
    // The roots have no parent, so their local position is also their world position, and the
    // height of 1 is that of the hips.
    for (int k = 0; k < 4; ++k) expected.push_back(at + Vec3{0.25f * static_cast<float>(k), 1, 0});
  }
  // The heights add up along the chain: hips at 1, the nested root 0.5 above them and its own hips
  // 1 higher make 2.5. The character moves along with root 7 without being touched itself.
  for (int k = 0; k < 4; ++k) expected.push_back(roots[7]->LocalPosition() + Vec3{0.25f * k, 2.5f, 0});
  expected.push_back(loose->GetTransform().Position());
  ASSERT_EQ(nested->Parent()->Parent(), roots[7]);

  JobSystem::SetSharedThreads(8);
  const SceneBatcher& batches = Collect();
  // Sorting both lists makes the comparison independent of drawing order, while a part that is
  // left out or drawn twice still shows. Exact equality of floats works because the coordinates
  // are multiples of 0.25, which floats hold without rounding.
  std::vector<std::tuple<float, float, float>> drawn, wanted;
  for (const Mat4& model : batches.Instances()) drawn.emplace_back(model[3].x, model[3].y, model[3].z);
  for (const auto& draw : batches.Transparent()) drawn.emplace_back(draw.model[3].x, draw.model[3].y, draw.model[3].z);
  for (const Vec3& at : expected) wanted.emplace_back(at.x, at.y, at.z);
  std::sort(drawn.begin(), drawn.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(drawn, wanted) << "every part where its moved character puts it, each once";
  EXPECT_EQ(batches.CulledCount(), 0);

  // Copies are taken because the next pass overwrites the lists that batches refers to.
  const std::vector<Mat4> instances = batches.Instances();
  std::vector<std::pair<Mat4, float>> transparent;
  for (const auto& draw : batches.Transparent()) transparent.emplace_back(draw.model, draw.distance);
  std::vector<std::pair<size_t, size_t>> opaque;
  for (const auto& batch : batches.Opaque()) opaque.emplace_back(batch.firstInstance, batch.instanceCount);
  for (Transform* root : roots) root->SetLocalPosition(root->LocalPosition());  // stale again, in place
  JobSystem::SetSharedThreads(1);
  Collect();
  // The thread count is shared by the process, so it is set back before the checks, and later
  // tests do not run on one thread.
  JobSystem::SetSharedThreads(JobSystem::DefaultThreads());
  std::vector<std::pair<Mat4, float>> transparentInOrder;
  for (const auto& draw : batcher_.Transparent()) transparentInOrder.emplace_back(draw.model, draw.distance);
  std::vector<std::pair<size_t, size_t>> opaqueInOrder;
  for (const auto& batch : batcher_.Opaque()) opaqueInOrder.emplace_back(batch.firstInstance, batch.instanceCount);
  // Unlike the check above, nothing is sorted here: order, distances and the range of instances in
  // each batch must match exactly.
  EXPECT_EQ(batcher_.Instances(), instances) << "one thread lists the same instances in the same order";
  EXPECT_EQ(transparentInOrder, transparent);
  EXPECT_EQ(opaqueInOrder, opaque);
}

}  // namespace

/*
 * Checks what a clone takes from its original: authored fields, the object tree and references,
 * which must point into the copy when their target was cloned too. Linked lists its authored
 * fields in Fields and leaves its counters out, so a copied counter would show. Later tests cover
 * templates, which stay dormant until instantiated, several roots cloned together, and what a
 * parent's Awake sees on first activation.
 */
#include <gtest/gtest.h>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Fields.h"
#include "support/WorldFixture.h"

namespace {

struct Target {
  engine::Ref<engine::Transform> transform;
  float reach = 1;
  // A nested struct lists its own fields, which lets cloning reach the reference inside it.
  void Fields(engine::FieldVisitor& f) { f("transform", transform)("reach", reach); }
};

/// Authored fields of every kind cloning has to handle, and run-time state that must not be copied.
class Linked : public engine::Behaviour {
 public:
  float speed = 4;
  std::string label = "default";
  engine::Ref<engine::GameObject> inside;
  engine::Ref<engine::GameObject> outside;
  std::vector<engine::Ref<Linked>> peers;
  Target target;
  int runtimeCounter = 0;  // not authored
  // Left out of Fields, so a clone starts from 0 and counts its own Awake calls.
  int awakeCount = 0;

  void Fields(engine::FieldVisitor& f) override {
    f("speed", speed)("label", label)("inside", inside)("outside", outside)("peers", peers)("target", target);
  }

 protected:
  void Awake() override { ++awakeCount; }
};
THRONG_COMPONENT(Linked, Linked);

class InstantiateTest : public testing_support::WorldFixture {};

TEST_F(InstantiateTest, CloneRemapsInternalReferencesAndKeepsOuterOnes) {
  engine::GameObject* outsider = Create("outsider");
  engine::GameObject* root = Create("root");
  engine::GameObject* child = Create("child", &root->GetTransform());
  auto* rootLink = root->AddComponent<Linked>();
  auto* childLink = child->AddComponent<Linked>();
  rootLink->speed = 9;
  rootLink->label = "boss";
  rootLink->inside = child;
  rootLink->outside = outsider;
  // Holds a component on another object of the tree and the component itself, so both kinds of
  // reference have to be remapped, in order.
  rootLink->peers = {childLink, rootLink};
  rootLink->target = {&child->GetTransform(), 2.5f};
  rootLink->runtimeCounter = 42;
  child->GetTransform().SetLocalPosition({0, 1, 0});

  // The given position applies to the root. The child keeps its local (0, 1, 0) and so ends up at
  // (5, 1, 0) in the world.
  engine::GameObject* copy = World().Instantiate(*root, engine::Vec3{5, 0, 0}, engine::Identity());
  auto* copyLink = copy->GetComponent<Linked>();
  // Children are matched by name, and a missing one becomes null so that the assertion below
  // reports it.
  engine::GameObject* copyChild =
      copy->GetTransform().Find("child") ? &copy->GetTransform().Find("child")->GetGameObject() : nullptr;
  ASSERT_NE(copyChild, nullptr);
  EXPECT_EQ(copyLink->speed, 9);
  EXPECT_EQ(copyLink->label, "boss");
  EXPECT_EQ(copyLink->inside.Get(), copyChild);
  // The outsider was not part of the cloned tree, so the copy still refers to the same object.
  EXPECT_EQ(copyLink->outside.Get(), outsider);
  ASSERT_EQ(copyLink->peers.size(), 2u);
  EXPECT_EQ(copyLink->peers[0].Get(), copyChild->GetComponent<Linked>());
  EXPECT_EQ(copyLink->peers[1].Get(), copyLink);
  EXPECT_EQ(copyLink->target.transform.Get(), &copyChild->GetTransform());
  EXPECT_EQ(copyLink->target.reach, 2.5f);
  EXPECT_EQ(copyLink->runtimeCounter, 0);
  // The original has already counted one Awake; had the counter been copied, this would read 2.
  EXPECT_EQ(copyLink->awakeCount, 1);
  EXPECT_EQ(copyChild->GetTransform().Position(), (engine::Vec3{5, 1, 0}));
}

TEST_F(InstantiateTest, ParentKeepsTheLocalPlacement) {
  engine::GameObject* original = Create("original");
  original->GetTransform().SetLocalPosition({1, 2, 3});
  engine::GameObject* holder = Create("holder");
  holder->GetTransform().SetPosition({10, 0, 0});
  // The local position (1, 2, 3) is kept under the holder at x = 10, which gives x = 11 in the
  // world.
  engine::GameObject* copy = World().Instantiate(*original, &holder->GetTransform());
  EXPECT_EQ(copy->GetTransform().LocalPosition(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(copy->GetTransform().Position(), (engine::Vec3{11, 2, 3}));
}

TEST_F(InstantiateTest, TemplatesNeverRunHooks) {
  engine::GameObject* templateRoot = World().CreateTemplateObject("template");
  auto* link = templateRoot->AddComponent<Linked>();
  EXPECT_EQ(link->awakeCount, 0);
  // Lookups by type skip templates as well.
  EXPECT_EQ(World().FindObjectOfType<Linked>(), nullptr);
  engine::GameObject* copy = World().Instantiate(*templateRoot);
  EXPECT_EQ(copy->GetComponent<Linked>()->awakeCount, 1);
  EXPECT_EQ(link->awakeCount, 0);
}

}  // namespace

namespace {

class SceneInstantiateTest : public testing_support::WorldFixture {};

TEST_F(SceneInstantiateTest, ReferencesBetweenRootsLandOnTheCopies) {
  engine::GameObject* first = World().CreateTemplateObject("first");
  engine::GameObject* second = World().CreateTemplateObject("second");
  // The reference crosses from one root to the other. Cloning both in one call makes the second
  // root count as internal, so it is remapped.
  first->AddComponent<Linked>()->outside = second;
  const auto roots = World().InstantiateAll({first, second});
  EXPECT_EQ(roots[0]->GetComponent<Linked>()->outside.Get(), roots[1]);
}

/// Looks at its children from its creation hook.
class ChildCounter : public engine::Behaviour {
 public:
  size_t seen = 0;

 protected:
  void Awake() override { seen = GetGameObject().GetComponentsInChildren<engine::Transform>().size(); }
};

TEST_F(SceneInstantiateTest, FirstActivationShowsTheChildrenActiveToTheParentsAwake) {
  engine::GameObject* parent = Create("parent");
  // Deactivated before the children and the counter are added, which holds back Awake until the
  // whole tree is in place.
  parent->SetActive(false);
  Create("a", &parent->GetTransform());
  Create("b", &parent->GetTransform());
  auto* counter = parent->AddComponent<ChildCounter>();
  parent->SetActive(true);
  // The search includes the object itself: the parent's transform plus two children makes 3.
  EXPECT_EQ(counter->seen, 3u);
}

}  // namespace

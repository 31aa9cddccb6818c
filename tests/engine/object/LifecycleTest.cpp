/*
 * Fixes the order in which components receive their hooks, from creation through frames to
 * destruction. Recorder components write "label.Hook" entries into the fixture's journal, and each
 * test clears it between phases to compare just the hooks of the next one. Step runs whole frames;
 * destruction takes effect at the end of a frame unless DestroyImmediate is used. The last tests
 * check that lookups leave out inactive objects and those marked for destruction.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

using testing_support::Recorder;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public testing_support::WorldFixture {
 protected:
  // Label and journal go through statics because AddComponent may run Awake and OnEnable before it
  // returns, too early for the caller to set members on the new component.
  Recorder* Add(engine::GameObject* object, const std::string& label) {
    Recorder::nextLabel = label;
    Recorder::nextJournal = &journal;
    return object->AddComponent<Recorder>();
  }
  // The static would otherwise keep pointing at this fixture's journal after it is gone.
  ~LifecycleTest() override { Recorder::nextJournal = nullptr; }
  Journal journal;
};

/// Adds a recorder to the object in its own Update: the new component's hooks
/// show when something created mid-frame starts running.
class Spawner : public engine::Behaviour {
 public:
  Journal* journal = nullptr;
  bool spawned = false;

 protected:
  void Update() override {
    // Without this guard a further recorder would be added in each frame.
    if (spawned) return;
    spawned = true;
    Recorder::nextLabel = "late";
    Recorder::nextJournal = journal;
    GetGameObject().AddComponent<Recorder>();
  }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrderWithinAFrame) {
  engine::GameObject* object = Create();
  Add(object, "a");
  Add(object, "b");
  // Creation runs Awake then OnEnable per component, inside AddComponent.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  journal.clear();
  Step(1, 0.02);
  // First frame: no FixedUpdate before Start; Start for everyone, then Update, then LateUpdate.
  EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  journal.clear();
  // Both components have started by now, so this frame begins with a fixed update.
  Step(1, 0.02);
  EXPECT_EQ(journal,
            (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedMidFrameStartsNextFrame) {
  engine::GameObject* object = Create();
  auto* spawner = object->AddComponent<Spawner>();
  spawner->journal = &journal;
  // Awake and OnEnable run inside AddComponent, in the middle of Update. Start, Update and
  // LateUpdate of the new component wait for the next frame, even though this frame's LateUpdate
  // is still to come.
  Step();
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
  journal.clear();
  Step();
  EXPECT_EQ(journal, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForTheirFirstActivation) {
  engine::GameObject* parent = Create("parent");
  parent->SetActive(false);
  engine::GameObject* child = Create("child", &parent->GetTransform());
  // Added below an inactive parent, so even Awake is held back.
  Recorder* recorder = Add(child, "c");
  recorder->SetEnabled(false);
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"c.Awake"}));  // disabled: Awake only
  recorder->SetEnabled(true);
  EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Deactivating the parent changes whether the child is active in the hierarchy, not the child's
  // own flag.
  EXPECT_TRUE(child->ActiveSelf());
  journal.clear();
  Step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameHooksAndNoStartUntilEnabled) {
  engine::GameObject* object = Create();
  Recorder* recorder = Add(object, "a");
  journal.clear();
  // Disabled after OnEnable but before its first frame, so Start is still owed. It runs in the
  // first frame after enabling.
  recorder->SetEnabled(false);
  Step(2);
  EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
  journal.clear();
  recorder->SetEnabled(true);
  Step();
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  engine::GameObject* parent = Create("parent");
  engine::GameObject* child = Create("child", &parent->GetTransform());
  Add(parent, "p");
  Add(child, "c");
  engine::Ref<engine::GameObject> parentRef = parent;
  engine::Ref<engine::GameObject> childRef = child;
  // Lets both components start, so that the frame of the destroy also includes FixedUpdate.
  Step();
  journal.clear();
  World().Destroy(parent);
  EXPECT_TRUE(parentRef);  // still set until the end of the frame
  Step();
  // Marked objects still get a full frame. Then the hooks run in two passes over the batch:
  // OnDisable for parent and child, and after that OnDestroy for both.
  EXPECT_EQ(journal, (Journal{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                              "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(parentRef == nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  engine::GameObject* object = Create();
  engine::Ref<engine::GameObject> ref = object;
  World().Destroy(object, 0.5f);
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
  StepSeconds(0.45);
  EXPECT_TRUE(ref);
  StepSeconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksInsideTheCall) {
  engine::GameObject* object = Create();
  Add(object, "a");
  engine::Ref<engine::GameObject> ref = object;
  journal.clear();
  // No frame is needed: both hooks have run and the reference is unset when the call returns.
  World().DestroyImmediate(object);
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  engine::GameObject* object = Create();
  Recorder* recorder = Add(object, "a");
  engine::Ref<Recorder> ref = recorder;
  World().Destroy(recorder);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  // An object created without a name is found as "GameObject", and it outlives its component.
  EXPECT_EQ(World().Find("GameObject"), object);
}

TEST_F(LifecycleTest, NeverAwokenComponentsGetNoDestroyHook) {
  engine::GameObject* object = Create();
  // Deactivated before the component is added, so Awake never runs, and neither OnDisable nor
  // OnDestroy follows.
  object->SetActive(false);
  Add(object, "a");
  World().Destroy(object);
  Step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, FindSkipsInactiveAndDestroyedObjects) {
  engine::GameObject* first = Create("x");
  Add(first, "first");
  engine::GameObject* second = Create("x");
  Recorder* secondRecorder = Add(second, "second");
  EXPECT_EQ(World().FindObjectOfType<Recorder>()->label, "first");
  // The first match is now inactive, so the lookups by type and by name both move on to the second
  // object.
  first->SetActive(false);
  EXPECT_EQ(World().FindObjectOfType<Recorder>(), secondRecorder);
  EXPECT_EQ(World().Find("x"), second);
  World().DestroyImmediate(second);
  EXPECT_EQ(World().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(World().Find("x"), nullptr);
}

TEST_F(LifecycleTest, FindSkipsAnObjectDestroyedEarlierInTheFrame) {
  engine::GameObject* doomed = Create("x");
  Recorder* doomedRecorder = Add(doomed, "doomed");
  Add(Create("child", &doomed->GetTransform()), "child");
  engine::GameObject* kept = Create("x");
  Recorder* keptRecorder = Add(kept, "kept");
  // This only marks the object. Lookups skip it and its child from this point, although neither is
  // gone yet.
  World().Destroy(doomed);
  EXPECT_EQ(World().FindObjectOfType<Recorder>(), keptRecorder);
  EXPECT_EQ(World().FindObjectsOfType<Recorder>(), std::vector<Recorder*>{keptRecorder});
  EXPECT_EQ(World().Find("x"), kept);
  EXPECT_EQ(World().Find("child"), nullptr);
  // Until the end of the frame the object itself stays usable.
  EXPECT_EQ(doomed->GetComponent<Recorder>(), doomedRecorder);
}

}  // namespace

/*
 * Checks that handles become unset when their object is destroyed, and that a new object in the
 * same slot is not mistaken for the old one. An id pairs a slot index with a generation, and the
 * generation tells successive users of a slot apart.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

class RefTest : public testing_support::WorldFixture {};

TEST_F(RefTest, HandlesStopBeingSetWhenTheirObjectGoes) {
  engine::GameObject* object = Create();
  auto* recorder = object->AddComponent<testing_support::Recorder>();
  engine::Ref<engine::GameObject> objectRef = object;
  engine::Ref<testing_support::Recorder> componentRef = recorder;
  engine::Ref<engine::Behaviour> baseRef = componentRef;
  EXPECT_TRUE(componentRef);
  EXPECT_TRUE(baseRef == componentRef);
  EXPECT_EQ(baseRef.As<testing_support::Recorder>().Get(), recorder);
  World().DestroyImmediate(object);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_TRUE(componentRef == nullptr);
  // A handle whose object has gone compares equal to one that was never set.
  EXPECT_TRUE(componentRef == engine::Ref<testing_support::Recorder>());
}

TEST_F(RefTest, AReusedSlotNeverMatchesAnOldHandle) {
  engine::GameObject* first = Create("first");
  engine::Ref<engine::GameObject> stale = first;
  const engine::ObjectId oldId = first->Id();
  World().DestroyImmediate(first);
  // Slots are reused; the generation tells the objects apart.
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* next = Create("next");
    EXPECT_FALSE(stale);
    EXPECT_FALSE(engine::Ref<engine::GameObject>(next) == stale);
    // No particular object is required to take the freed slot, so the generation is compared only
    // when one does.
    if (next->Id().index == oldId.index) {
      EXPECT_NE(next->Id().generation, oldId.generation);
    }
  }
}

}  // namespace

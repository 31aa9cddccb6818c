// Type lookups go through the world's index of components by type; a plain
// walk over every live object is the oracle they must agree with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "support/WorldFixture.h"

namespace {

class Tagged {
 public:
  // Tagged is no component itself. The virtual destructor makes it polymorphic, so a lookup can
  // find it as a side base of Derived and Plain.
  virtual ~Tagged() = default;
};
/// Runs a check from its destroy hook, where the rest of its batch is half gone.
class Base : public engine::Behaviour {
 public:
  // Shared by all instances. The random test stores a lambda here that refers to its own locals,
  // so it must be cleared before they go out of scope.
  static inline std::function<void()> whenDestroyed;

 protected:
  void OnDestroy() override {
    if (whenDestroyed) whenDestroyed();
  }
};
class Derived : public Base, public Tagged {};
class Plain : public engine::Component, public Tagged {};

template <class T>
std::vector<T*> Walk(const engine::World& world) {
  // Collects in world object order, then in component order within an object. The index has to
  // reproduce that order, not just the same set.
  std::vector<T*> found;
  for (engine::GameObject* object : world.Objects()) {
    if (!object->Findable()) continue;
    for (T* component : object->GetComponents<T>()) found.push_back(component);
  }
  return found;
}

class ComponentIndexTest : public testing_support::WorldFixture {
 protected:
  ~ComponentIndexTest() override { Base::whenDestroyed = nullptr; }
  template <class T>
  void ExpectAgrees(int step) {
    const std::vector<T*> expected = Walk<T>(World());
    EXPECT_EQ(World().FindObjectsOfType<T>(), expected) << "at step " << step;
    // The single lookup must return the first entry of the full list, or null when nothing
    // matches.
    EXPECT_EQ(World().FindObjectOfType<T>(), expected.empty() ? nullptr : expected.front()) << "at step " << step;
  }
  void ExpectAllAgree(int step) {
    ExpectAgrees<Base>(step);
    ExpectAgrees<Derived>(step);
    ExpectAgrees<Tagged>(step);
    ExpectAgrees<engine::Component>(step);
  }
};

TEST_F(ComponentIndexTest, LaterComponentOnAnOlderObjectComesFirst) {
  engine::GameObject* older = Create();
  engine::GameObject* newer = Create();
  // The newer object gets its component first, so the order of adding and the order of objects
  // disagree. Results follow the objects.
  auto* onNewer = newer->AddComponent<Derived>();
  auto* onOlder = older->AddComponent<Base>();
  EXPECT_EQ(World().FindObjectOfType<Base>(), onOlder);
  EXPECT_EQ(World().FindObjectsOfType<Base>(), (std::vector<Base*>{onOlder, onNewer}));
  EXPECT_EQ(World().FindObjectOfType<Tagged>(), static_cast<Tagged*>(onNewer));
}

TEST_F(ComponentIndexTest, TypeFirstSeenAfterItsListEmptiedIsFound) {
  engine::GameObject* object = Create();
  // Leaves the index knowing the type Plain but holding no instance of it.
  World().DestroyImmediate(object->AddComponent<Plain>());
  EXPECT_EQ(World().FindObjectOfType<Tagged>(), nullptr);  // the query is made while no Plain lives
  auto* plain = Create()->AddComponent<Plain>();
  EXPECT_EQ(World().FindObjectOfType<Tagged>(), static_cast<Tagged*>(plain));
}

TEST_F(ComponentIndexTest, AgreesWithAWalkOverRandomEdits) {
  // The fixed seed repeats the same edits on each run, so a reported step number can be reached
  // again.
  std::mt19937 random(7);
  std::vector<engine::GameObject*> objects;
  const auto pick = [&]() -> engine::GameObject* {
    return objects.empty() ? nullptr : objects[random() % objects.size()];
  };
  int step = 0;
  // Captures step by reference, so a failure inside a destroy hook names the step then running.
  Base::whenDestroyed = [&] { ExpectAllAgree(step); };
  for (; step < 600 && !HasFailure(); ++step) {
    engine::GameObject* object = pick();
    switch (random() % 8) {
      case 0:
        // With an object picked, about half of the new ones become its children, so later edits
        // also reach nested objects.
        objects.push_back(Create("o", object && random() % 2 ? &object->GetTransform() : nullptr));
        break;
      case 1:
        if (object) object->AddComponent<Base>();
        break;
      case 2:
        if (object) object->AddComponent<Derived>();
        break;
      case 3:
        if (object) object->AddComponent<Plain>();
        break;
      case 4:
        if (object) object->SetActive(!object->ActiveSelf());
        break;
      case 5:
        if (object && object->Components().size() > 1) {
          // Index 0 is left alone: with three components the expression gives 1 or 2.
          World().Destroy(object->Components()[1 + random() % (object->Components().size() - 1)].get());
        }
        break;
      case 6:
        if (object) World().Destroy(object);
        break;
      case 7:
        if (object && !object->IsDestroying()) objects.push_back(World().Instantiate(*object));
        break;
    }
    ExpectAllAgree(step);
    // Destroyed objects stay in the list between these frames, so the edits and lookups also meet
    // objects already marked for destruction.
    if (step % 25 == 0) {
      Step();
      // Drops pointers to objects the frame removed, including children that went with a parent.
      // The pointers are only compared here, because their objects may already be gone.
      std::erase_if(objects, [&](engine::GameObject* o) {
        return std::find(World().Objects().begin(), World().Objects().end(), o) == World().Objects().end();
      });
    }
  }
  Base::whenDestroyed = nullptr;
}

}  // namespace

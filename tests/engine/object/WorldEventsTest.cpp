/*
 * Checks that event handlers go away with their listeners and that named events and services
 * belong to one world. Listener subscribes on being enabled, through statics that the fixture
 * points at its own event and log. Handlers can also be added by hand under an owner; if that
 * owner is a destroyed scene object, the next Invoke skips and removes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/EventRegistry.h"
#include "support/WorldFixture.h"

namespace {

/// Subscribes while enabled and writes what it hears into a shared log.
class Listener : public engine::Behaviour {
 public:
  // Static because OnEnable runs inside AddComponent, before a caller could set a member.
  static inline engine::Event<int>* source = nullptr;
  static inline std::vector<std::string>* log = nullptr;
  std::string label;
  void Heard(int value) { log->push_back(label + std::to_string(value)); }

 protected:
  // Ties the subscription to the enabled state, so disabling or destroying the listener removes it
  // without further code.
  void OnEnable() override { WhileEnabled(source->Subscribe(this, &Listener::Heard)); }
};

class WorldEventsTest : public testing_support::WorldFixture {
 protected:
  WorldEventsTest() {
    Listener::source = &event;
    Listener::log = &log;
  }
  Listener* Make(const std::string& label) {
    auto* listener = Create(label)->AddComponent<Listener>();
    // Set after the subscription is made, which is early enough because Heard reads the label only
    // when the event fires.
    listener->label = label;
    return listener;
  }
  engine::Event<int> event;
  std::vector<std::string> log;
};

TEST_F(WorldEventsTest, EnabledListenersHearAndDisablingOrDestroyingDropsThem) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  event.Invoke(1);
  a->SetEnabled(false);
  event.Invoke(2);
  a->SetEnabled(true);  // subscribes again, now after b
  event.Invoke(3);
  World().DestroyImmediate(&b->GetGameObject());
  event.Invoke(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2", "b3", "a3", "a4"}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(WorldEventsTest, HandlersOfADestroyedOwnerAreSkippedAndDropped) {
  engine::GameObject* owner = Create("owner");
  auto* component = owner->AddComponent<testing_support::Recorder>();
  int calls = 0;
  event.Add(component, [&](int) { ++calls; });  // never removed by hand
  event.Add(&log, [&](int) { ++calls; });       // not a scene object: not tied
  World().DestroyImmediate(owner);
  // The handler is still stored but counted as stale; the Invoke below drops it.
  EXPECT_EQ(event.StaleCount(), 1u);
  event.Invoke(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.Count(), 1u);
  EXPECT_EQ(event.StaleCount(), 0u);
}

TEST_F(WorldEventsTest, RegistryEventsAndServicesLastAsLongAsTheirWorld) {
  engine::Event<int>& named = engine::WorldEvent<int>("Test::OnThing");
  EXPECT_EQ(&named, &engine::WorldEvent<int>("Test::OnThing"));
  // A name is bound to its argument types: asking for it again with none throws.
  EXPECT_THROW(engine::WorldEvent<>("Test::OnThing"), std::logic_error);
  Listener::source = &named;
  Make("a");
  World().UnloadScene();  // the listener goes, the event and the service stay
  EXPECT_EQ(World().FindService<engine::EventRegistry>(), &World().Service<engine::EventRegistry>());
  const auto list = World().Service<engine::EventRegistry>().List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Test::OnThing");
  // The entry is still listed, now without handlers.
  EXPECT_EQ(list[0].count, 0u);

  World().Service<std::vector<int>>().push_back(7);
  // The test framework calls TearDown again after the body, so the fixture's version has to cope
  // with running twice.
  TearDown();  // ends this world
  engine::World next;
  // FindService only looks, whereas Service creates what is missing, which is why the vector below
  // exists but is empty.
  EXPECT_EQ(next.FindService<engine::EventRegistry>(), nullptr);
  EXPECT_TRUE(next.Service<std::vector<int>>().empty());
}

}  // namespace

/*
 * Checks the string-keyed event bus: handlers are subscribed by pointer, a send reaches them in
 * the same call, and the counts show which entries remain. Subscriptions are entries rather than a
 * set, so one handler may hold several under one key and each removal takes one away. Handlers
 * that are plain structs and handlers that are scene components are both used, because only the
 * latter can go stale.
 */
#include <gtest/gtest.h>

#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace {

struct Handler : IEventHandler {
  std::vector<std::string> received;
  // Runs inside the send, after the key is recorded, so a test can change subscriptions while
  // delivery is under way.
  std::function<void()> onEvent;
  void OnEvent(const std::string& eventKey, const EventParameters&) override {
    received.push_back(eventKey);
    if (onEvent) onEvent();
  }
};

struct ObjectHandler : engine::Behaviour, IEventHandler {
  void OnEvent(const std::string&, const EventParameters&) override {}
};

class EventsManagerTest : public ::testing::Test {
 protected:
  // The bus lives as long as its world; each test uses keys of its own all the same.
  std::string Key(const char* name) {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + name;
  }
  // Must stay declared before the bus: members are initialised in this order, and the bus needs a
  // world to belong to.
  engine::World world;
  EventsManager& bus = EventsManager::Instance();
};

TEST_F(EventsManagerTest, SendToNobodyCreatesNoEntry) {
  const std::string key = Key("nobody");
  bus.Send(key);
  EXPECT_EQ(bus.SubscriberCount(key), 0u);
}

TEST_F(EventsManagerTest, DuplicatesAndOneShots) {
  const std::string key = Key("k");
  Handler twice;
  Handler once;
  bus.Subscribe(key, &twice, false);
  bus.Subscribe(key, &twice, false);
  bus.Subscribe(key, &once, true);
  bus.Send(key);
  EXPECT_EQ(twice.received.size(), 2u);
  EXPECT_EQ(once.received.size(), 1u);
  // Takes off one of the two entries, so the next send adds a single event: 2 + 1 = 3. The
  // one-shot entry was already used up by the first send.
  bus.Unsubscribe(key, &twice);
  bus.Send(key);
  EXPECT_EQ(twice.received.size(), 3u);
  EXPECT_EQ(once.received.size(), 1u);
  bus.Unsubscribe(key, &twice);
  EXPECT_EQ(bus.SubscriberCount(key), 0u);
}

TEST_F(EventsManagerTest, RemovalDuringASendAppliesFromTheNextOne) {
  const std::string key = Key("k");
  Handler first;
  Handler second;
  // The first handler removes the second before its turn comes, yet the second still receives the
  // send in progress.
  first.onEvent = [&] { bus.Unsubscribe(key, &second); };
  bus.Subscribe(key, &first, false);
  bus.Subscribe(key, &second, false);
  bus.Send(key);
  EXPECT_EQ(second.received.size(), 1u);
  bus.Send(key);
  EXPECT_EQ(second.received.size(), 1u);
  bus.Unsubscribe(key, &first);
}

TEST_F(EventsManagerTest, KeysAreCaseSensitive) {
  Handler handler;
  bus.Subscribe(EventKeys::GameDraggingStart, &handler, false);
  bus.Send("gamedraggingstart");
  EXPECT_TRUE(handler.received.empty());
  bus.Send(EventKeys::GameDraggingStart);
  EXPECT_EQ(handler.received, (std::vector<std::string>{"GameDraggingStart"}));
  bus.Unsubscribe(EventKeys::GameDraggingStart, &handler);
}

// Only a handler that is a scene object can be judged: it is stale once the object is destroyed.
TEST_F(EventsManagerTest, CountsHandlersOfDestroyedObjectsAsStale) {
  const std::string key = Key("k");
  Handler plain;
  auto* kept = world.CreateGameObject()->AddComponent<ObjectHandler>();
  auto* gone = world.CreateGameObject()->AddComponent<ObjectHandler>();
  // Four entries in all, two of them for the component about to be destroyed. Destroying it leaves
  // both in place as stale; one removal then leaves 1 stale of 3.
  for (IEventHandler* handler : std::initializer_list<IEventHandler*>{&plain, kept, gone, gone})
    bus.Subscribe(key, handler, false);
  EXPECT_EQ(bus.StaleSubscriberCount(), 0u);
  world.DestroyImmediate(&gone->GetGameObject());
  EXPECT_EQ(bus.StaleSubscriberCount(), 2u);
  bus.Unsubscribe(key, gone);
  EXPECT_EQ(bus.StaleSubscriberCount(), 1u);
  EXPECT_EQ(bus.SubscriberCount(key), 3u);
}

}  // namespace

/*
 * Pins down delivery order and removal in engine::Event by letting handlers append numbers to a
 * log that is then compared whole. A Listener writes its id times 100 plus the value, so 205 means
 * listener 2 received 5, and one vector shows who ran and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

namespace {

struct Listener {
  std::vector<int>* log;
  int id;
  void Handle(int value) { log->push_back(id * 100 + value); }
};

TEST(EventTest, HandlersRunInOrderAndDuplicatesCount) {
  std::vector<int> log;
  Listener a{&log, 1};
  Listener b{&log, 2};
  engine::Event<int> event;
  event.Add(&a, &Listener::Handle);
  event.Add(&b, &Listener::Handle);
  event.Add(&a, &Listener::Handle);
  event.Invoke(5);
  EXPECT_EQ(log, (std::vector<int>{105, 205, 105}));
  event.Remove(&a, &Listener::Handle);  // takes out the first entry only
  log.clear();
  event.Invoke(7);
  EXPECT_EQ(log, (std::vector<int>{207, 107}));
}

TEST(EventTest, ChangesDuringDeliveryApplyFromTheNextInvoke) {
  std::vector<int> log;
  Listener late{&log, 3};
  engine::Event<int> event;
  Listener removed{&log, 2};
  event.Add(&log, [&](int value) {
    log.push_back(value);
    event.Remove(&removed, &Listener::Handle);
    event.Add(&late, &Listener::Handle);
  });
  event.Add(&removed, &Listener::Handle);
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<int>{1, 201}));
  log.clear();
  // The lambda is removed by its key before it can add late again, so the one entry made during
  // the first delivery is left.
  event.Remove(&log);
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<int>{302}));
}

TEST(EventTest, SubscriptionHoldsItsHandlerUntilResetMovedOrDestroyed) {
  std::vector<int> log;
  Listener a{&log, 1};
  Listener b{&log, 2};
  engine::Event<int> event;
  engine::Subscription held = event.Subscribe(&a, &Listener::Handle);
  event.Add(&a, &Listener::Handle);  // the same handler once more, by hand
  {
    engine::Subscription scoped = event.Subscribe(&b, &Listener::Handle);
    event.Invoke(1);
  }
  engine::Subscription moved = std::move(held);
  held.Reset();  // a moved-from token holds nothing
  event.Invoke(2);
  moved.Reset();
  event.Invoke(3);
  // The token takes out its own entry, not the first one with the same key.
  EXPECT_EQ(log, (std::vector<int>{101, 101, 201, 102, 102, 103}));
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace

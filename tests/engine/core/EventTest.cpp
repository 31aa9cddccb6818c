#include <gtest/gtest.h>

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
  event.Remove(&log);
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<int>{302}));
}

}  // namespace

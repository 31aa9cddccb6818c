// Freeing destroyed objects leaves holes in the world's lists instead of walking
// them; what the lists show and the order objects are freed in must not change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

/// Notes its number when freed, so the order objects go in can be read back.
class FreedNote : public engine::Component {
 public:
  static inline std::vector<int>* journal = nullptr;
  int number = -1;
  ~FreedNote() override {
    if (journal) journal->push_back(number);
  }
};

class FreeingTest : public testing_support::WorldFixture {
 protected:
  ~FreeingTest() override { FreedNote::journal = nullptr; }

  std::vector<engine::GameObject*> objects;
  std::vector<FreedNote*> notes;
  std::vector<int> freed;  // outlives the world, which frees the rest at the end

  void Make(int count) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* object = Create("o" + std::to_string(objects.size() % 7));
      auto* note = object->AddComponent<FreedNote>();
      note->number = static_cast<int>(objects.size());
      objects.push_back(object);
      notes.push_back(note);
    }
  }
  /// What a world that never left a hole would show: the survivors in creation order.
  void ExpectShows(const std::vector<bool>& alive, const std::string& when) {
    std::vector<engine::GameObject*> liveObjects;
    std::vector<FreedNote*> liveNotes;
    for (size_t i = 0; i < objects.size(); ++i) {
      if (!alive[i]) continue;
      liveObjects.push_back(objects[i]);
      liveNotes.push_back(notes[i]);
    }
    EXPECT_EQ(World().Objects(), liveObjects) << when;
    EXPECT_EQ(World().FindObjectsOfType<FreedNote>(), liveNotes) << when;
    for (int name = 0; name < 7; ++name) {
      engine::GameObject* first = nullptr;
      for (engine::GameObject* object : liveObjects) {
        if (object->Name() == "o" + std::to_string(name)) {
          first = object;
          break;
        }
      }
      EXPECT_EQ(World().Find("o" + std::to_string(name)), first) << when << ", name o" << name;
    }
  }
};

TEST_F(FreeingTest, ListsKeepCreationOrderThroughRoundsOfFreeing) {
  struct Round {
    const char* what;
    size_t stride, offset;
    int count;         // destroys objects offset, offset + stride, ... up to count of them
    size_t keepEvery;  // except those whose number is a multiple of this (0: none kept)
    int madeAfter;     // objects made after the round
  };
  const Round rounds[] = {
      {"a few from the middle", 37, 11, 5, 0, 0},     {"every third", 3, 0, 1000, 0, 20},
      {"the newest ones", 1, 580, 1000, 0, 3},        {"one at the front", 1, 0, 1, 0, 0},
      {"nearly all that remain", 1, 0, 1000, 50, 10},
  };
  Make(600);
  std::vector<bool> alive(objects.size(), true);
  for (const Round& round : rounds) {
    int destroyed = 0;
    for (size_t i = round.offset; i < objects.size() && destroyed < round.count; i += round.stride) {
      if (!alive[i] || (round.keepEvery && i % round.keepEvery == 0)) continue;
      World().Destroy(objects[i]);
      alive[i] = false;
      ++destroyed;
    }
    Step();
    ExpectShows(alive, std::string("after ") + round.what);
    Make(round.madeAfter);
    alive.resize(objects.size(), true);
    ExpectShows(alive, std::string("after making new ones following ") + round.what);
  }
}

TEST_F(FreeingTest, ObjectsDestroyedTogetherAreFreedInCreationOrder) {
  FreedNote::journal = &freed;
  Make(10);
  for (int i : {7, 2, 9, 0, 4}) World().Destroy(objects[static_cast<size_t>(i)]);
  Step();
  EXPECT_EQ(freed, (std::vector<int>{0, 2, 4, 7, 9}));
  freed.clear();
  World().Destroy(objects[8]);
  World().Destroy(objects[1]);
  Step();
  EXPECT_EQ(freed, (std::vector<int>{1, 8}));
}

}  // namespace

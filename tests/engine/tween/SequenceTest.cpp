/*
 * Checks how a Sequence places tweens on one timeline and runs them as the world steps. Move
 * creates an object and a tween whose completion is logged with the frame number, so the tests
 * compare positions by index and the log by order. Steps last a tenth of a second, which makes
 * frame numbers readable as timeline positions. The later tests cover killing, delays and which
 * tweens may be nested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace {

using engine::Sequence;
using engine::Tween;
using engine::Tweens;

// With this step, frame n ends at n * 0.1 s, so an item ending at 0.3 s logs "@3".
constexpr double kDt = 0.1;

class SequenceTest : public testing_support::WorldFixture {
 protected:
  /// A linear local move of a fresh object from 0 to 1 on x, recording its completion.
  Tween Move(const std::string& name, float duration, float delay = 0) {
    engine::Transform& t = Create(name)->GetTransform();
    // Kept in order of creation, which is the index X takes: in the first test a is 0, c is 2 and
    // e is 4.
    targets.push_back(&t);
    return Tweens::LocalMove(t, {1, 0, 0}, duration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([this, name] { events.push_back(name + "@" + std::to_string(engine::Time::FrameCount())); });
  }
  float X(int index) const { return targets[static_cast<size_t>(index)]->LocalPosition().x; }

  std::vector<engine::Transform*> targets;
  std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksLandOnTheTimeline) {
  Sequence sequence = Tweens::CreateSequence();
  sequence
      .Append(Move("a", 0.5f))        // 0.0 .. 0.5
      .Join(Move("b", 0.3f))          // 0.0 .. 0.3
      .Append(Move("c", 0.2f, 0.3f))  // delay becomes an offset: 0.8 .. 1.0
      .Join(Move("d", 0.1f))          // joins at c's start: 0.8 .. 0.9
      .Insert(0.2f, Move("e", 0.2f))  // 0.2 .. 0.4
      .AppendInterval(0.5f)           // length 1.5
      .AppendCallback([this] { events.push_back("callback@" + std::to_string(engine::Time::FrameCount())); })
      .OnComplete([this] { events.push_back("sequence@" + std::to_string(engine::Time::FrameCount())); });
  // a ends at 0.5, c starts 0.3 later and ends at 1.0, and the interval adds 0.5. The joined and
  // inserted items end earlier and do not lengthen it.
  EXPECT_NEAR(sequence.Duration(), 1.5f, 1e-6f);

  Step(1, kDt);
  // One step of 0.1 s into a move of 0.5 s is a fifth of the way.
  EXPECT_NEAR(X(0), 0.2f, 1e-4f);
  EXPECT_NEAR(X(4), 0.0f, 1e-4f);
  Step(2, kDt);  // 0.3
  EXPECT_NEAR(X(4), 0.5f, 1e-4f);
  Step(5, kDt);  // 0.8: c and d begin
  EXPECT_NEAR(X(2), 0.0f, 1e-4f);
  Step(8, kDt);
  // Items finish by their place on the timeline, not in the order they were added. On the shared
  // last frame, the appended callback runs before the sequence's own completion.
  EXPECT_EQ(events, (std::vector<std::string>{"b@3", "e@4", "a@5", "d@9", "c@10", "callback@15", "sequence@15"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ItemsReadStartValuesWhenThePlayheadReachesThem) {
  engine::Transform& target = Create("shared")->GetTransform();
  Sequence sequence = Tweens::CreateSequence();
  sequence.Append(Tweens::LocalMove(target, {4, 0, 0}, 0.2f)).Append(Tweens::LocalMove(target, {4, 8, 0}, 0.2f));
  Step(2, kDt);
  target.SetLocalPosition({4, 2, 0});  // the second move starts from here, not from where it was created
  Step(1, kDt);
  EXPECT_GT(target.LocalPosition().y, 2.0f);
  Step(1, kDt);
  EXPECT_EQ(target.LocalPosition(), engine::Vec3(4, 8, 0));
}

TEST_F(SequenceTest, KilledSequenceNeverRunsItsCallbacks) {
  for (bool destroyTarget : {false, true}) {
    SCOPED_TRACE(destroyTarget ? "target destroyed" : "killed");
    // Both passes share one fixture, so the log has to start empty for the second.
    events.clear();
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Move("a", 0.4f)).AppendCallback([this] { events.push_back("callback"); }).OnComplete([this] {
      events.push_back("sequence");
    });
    Step(2, kDt);
    if (destroyTarget) {
      // Move has just added this pass's target at the end, so back() is the object the running
      // tween moves. Its destruction must end the whole sequence, not only that item.
      World().Destroy(&targets.back()->GetGameObject());
    } else {
      sequence.Kill();
    }
    Step(10, kDt);
    EXPECT_FALSE(sequence.IsActive());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(events.empty()) << events.front();
  }
}

TEST_F(SequenceTest, KillWithCompletingFinishesEveryItemOnce) {
  Sequence sequence = Tweens::CreateSequence();
  // On the timeline a runs from 0 to 0.2, b from 0.2 to 0.6 and c from 1.0 to 1.5, with the
  // callback at the end.
  sequence.Append(Move("a", 0.2f)).Append(Move("b", 0.4f)).Insert(1.0f, Move("c", 0.5f)).AppendCallback([this] {
    events.push_back("callback");
  });
  int completions = 0;
  sequence.OnComplete([&] { ++completions; });
  Step(3, kDt);  // a done, b half-way, c not started
  sequence.Kill(true);
  // b and c are completed within the Kill call, so both carry frame 3, and they still finish in
  // timeline order before the callback.
  EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@3", "c@3", "callback"}));
  EXPECT_FLOAT_EQ(X(1), 1.0f);
  EXPECT_FLOAT_EQ(X(2), 1.0f);
  EXPECT_EQ(completions, 1);
  // Steps past the old end at 1.5 s, where a sequence still running would complete a second time.
  Step(10, kDt);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(SequenceTest, SequenceDelayAndInsertAtTimeAsTheScreensUseThem) {
  // A fade after a delay, and two pop-ins at 0 and 1 s with out-back easing.
  engine::Transform& first = Create("first")->GetTransform();
  engine::Transform& second = Create("second")->GetTransform();
  first.SetLocalScale({0, 0, 0});
  second.SetLocalScale({0, 0, 0});
  Sequence buttons = Tweens::CreateSequence();
  buttons.Insert(0, Tweens::Scale(first, {1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack))
      .Insert(1.0f, Tweens::Scale(second, {1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack));
  // The delay shifts the whole timeline: the first pop-in starts after 0.5 s and the second after
  // 1.5 s.
  buttons.SetDelay(0.5f);
  Step(5, kDt);
  EXPECT_EQ(first.LocalScale().x, 0.0f);
  Step(4, kDt);  // 0.4 s into the timeline: out-back is past its end
  EXPECT_GT(first.LocalScale().x, 1.0f);
  Step(1, kDt);
  EXPECT_FLOAT_EQ(first.LocalScale().x, 1.0f);
  EXPECT_EQ(second.LocalScale().x, 0.0f);
  Step(10, kDt);
  // Twenty steps in all make 2.0 s, which is 1.5 s on the timeline and the end of the second
  // pop-in.
  EXPECT_FLOAT_EQ(second.LocalScale().x, 1.0f);
  EXPECT_FALSE(buttons.IsActive());
}

TEST_F(SequenceTest, OnlyFreshTweensCanBeNested) {
  // One step is enough to make it no longer fresh, so Append leaves it out: the duration stays 0
  // and the tween goes on by itself.
  Tween started = Move("started", 1.0f);
  Step(1, kDt);
  Sequence sequence = Tweens::CreateSequence();
  sequence.Append(started);
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.0f);
  Sequence outer = Tweens::CreateSequence();
  outer.Append(sequence);
  sequence.Append(outer);  // would contain itself
  EXPECT_TRUE(started.IsActive());
  Step(10, kDt);
  // Eleven steps make 1.1 s, past the tween's own length of 1 s.
  EXPECT_FALSE(started.IsActive());
}

}  // namespace

/*
 * Runs loops through the job system with various thread counts and checks how they are cut into
 * chunks, which threads run them, and what happens when a chunk throws. Chunk bodies record what
 * they saw in atomics or in slots of their own, and the checks read these after ParallelFor has
 * returned, when the chunks are done.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/jobs/JobSystem.h"

namespace {

using Range = std::pair<size_t, size_t>;

// The ranges a loop hands out, by the chunk they start.
std::vector<Range> RangesOf(engine::JobSystem& jobs, size_t count, size_t chunk) {
  // One slot per chunk, rounded up: 10 indices in chunks of 3 give (10 + 2) / 3 = 4. Each chunk
  // writes only the slot its begin falls in, so the plain vector needs no lock.
  std::vector<Range> ranges(chunk ? (count + chunk - 1) / chunk : count);
  std::vector<std::atomic<int>> visits(count);
  jobs.ParallelFor(count, chunk, [&](size_t begin, size_t end) {
    ranges[begin / (chunk ? chunk : 1)] = {begin, end};
    for (size_t i = begin; i < end; ++i) visits[i].fetch_add(1);
  });
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(visits[i].load(), 1) << "index " << i;
  return ranges;
}

TEST(JobSystemTest, ChunksDependOnTheChunkSizeOnlyAndCoverEachIndexOnce) {
  struct Case {
    size_t count, chunk;
    std::vector<Range> ranges;
  };
  const std::vector<Case> cases = {
      {0, 4, {}},
      {1, 4, {{0, 1}}},
      {10, 3, {{0, 3}, {3, 6}, {6, 9}, {9, 10}}},
      {5, 10, {{0, 5}}},
      {4, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},  // a chunk of 0 counts as 1
  };
  for (int threads : {1, 2, 8}) {
    engine::JobSystem jobs(threads);
    EXPECT_EQ(jobs.Threads(), threads);
    for (const Case& c : cases) {
      EXPECT_EQ(RangesOf(jobs, c.count, c.chunk), c.ranges) << threads << " threads, " << c.count << "/" << c.chunk;
    }
    const std::vector<Range> many = RangesOf(jobs, 100000, 64);
    // 100000 / 64 is 1562.5, so there are 1563 chunks; the last starts at 1562 * 64 = 99968 and
    // holds just 32 indices.
    ASSERT_EQ(many.size(), 1563u);
    EXPECT_EQ(many.back(), Range(99968, 100000));
  }
}

TEST(JobSystemTest, OneThreadRunsEveryChunkInOrderOnTheCaller) {
  // A request for 0 threads counts as 1.
  engine::JobSystem jobs(0);
  EXPECT_EQ(jobs.Threads(), 1);
  // Plain vectors without a lock work here only because a single thread runs the chunks.
  std::vector<size_t> begins;
  std::vector<std::thread::id> runners;
  jobs.ParallelFor(9, 2, [&](size_t begin, size_t) {
    begins.push_back(begin);
    runners.push_back(std::this_thread::get_id());
  });
  EXPECT_EQ(begins, (std::vector<size_t>{0, 2, 4, 6, 8}));
  for (const std::thread::id& runner : runners) EXPECT_EQ(runner, std::this_thread::get_id());
}

TEST(JobSystemTest, WorkersTakeChunksWhileTheCallerIsBusy) {
  engine::JobSystem jobs(2);
  std::atomic<int> arrived{0};
  std::atomic<bool> met{false};
  // Each chunk waits for the other: only two threads at once get both through in time.
  jobs.ParallelFor(2, 1, [&](size_t, size_t) {
    arrived.fetch_add(1);
    // The deadline ends the wait of a chunk whose partner does not come, so the loop returns
    // instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (arrived.load() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    if (arrived.load() == 2) met = true;
  });
  EXPECT_TRUE(met.load());
}

TEST(JobSystemTest, ALoopInsideALoopRunsInOrderOnItsThread) {
  engine::JobSystem jobs(4);
  std::vector<std::vector<size_t>> inner(8);
  std::vector<int> sameThread(8, 0);  // not vector<bool>: its bits share words
  jobs.ParallelFor(8, 1, [&](size_t outer, size_t) {
    const std::thread::id self = std::this_thread::get_id();
    bool same = true;
    jobs.ParallelFor(5, 2, [&](size_t begin, size_t) {
      // Each outer chunk fills its own vector without a lock, which holds only while the inner
      // loop stays on the thread that called it.
      inner[outer].push_back(begin);
      same = same && std::this_thread::get_id() == self;
    });
    sameThread[outer] = same;
  });
  for (size_t i = 0; i < inner.size(); ++i) {
    // This also proves that the inner chunks ran; with none run, the thread check alone would
    // still pass.
    EXPECT_EQ(inner[i], (std::vector<size_t>{0, 2, 4})) << "outer chunk " << i;
    EXPECT_TRUE(sameThread[i]) << "outer chunk " << i;
  }
}

TEST(JobSystemTest, TheLowestChunksExceptionReachesTheCallerAndThePoolGoesOn) {
  for (int threads : {1, 8}) {
    engine::JobSystem jobs(threads);
    std::atomic<int> ran{0};
    try {
      jobs.ParallelFor(40, 1, [&](size_t begin, size_t) {
        ran.fetch_add(1);
        // With 8 threads chunk 31 may throw before chunk 7 does; the caller must get chunk 7's
        // error whatever the timing.
        if (begin == 7 || begin == 31) throw std::runtime_error("chunk " + std::to_string(begin));
      });
      ADD_FAILURE() << "no exception with " << threads << " threads";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "chunk 7") << threads << " threads";
    }
    // The count goes up before the throw, so the two failing chunks are among the 40.
    EXPECT_EQ(ran.load(), 40) << threads << " threads";  // the other chunks still ran
    std::atomic<size_t> sum{0};
    // The same pool must serve a new loop after the failure: 0 + 1 + ... + 99 = 4950, with a last
    // chunk of two indices.
    jobs.ParallelFor(100, 7, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) sum.fetch_add(i);
    });
    EXPECT_EQ(sum.load(), 4950u);
  }
}

}  // namespace

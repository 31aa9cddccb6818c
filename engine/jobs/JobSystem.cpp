#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif
constexpr int kMostDefaultThreads = 8;
// A worker looks for the next loop this many times (yielding after the first
// few) before it sleeps: loops that follow at once find it awake, and between
// frames it leaves the cores to others (software GL's threads among them).
constexpr int kSpinsBeforeYield = 64;
constexpr int kSpinsBeforeSleep = 128;

thread_local bool insideLoop = false;

JobSystem*& SharedSlot() {
  // Made once and replaced only between frames; never freed at exit, so a
  // world torn down by a static's destructor still finds it.
  static JobSystem* shared = new JobSystem(JobSystem::DefaultThreads());
  return shared;
}

}  // namespace

JobSystem::JobSystem(int threads) {
  const int workers = kHasThreads ? std::max(threads, 1) - 1 : 0;
  workers_.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerMain(); });
}

JobSystem::~JobSystem() {
  {
    std::lock_guard lock(sleepMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

JobSystem& JobSystem::Shared() { return *SharedSlot(); }

void JobSystem::SetSharedThreads(int threads) {
  JobSystem*& shared = SharedSlot();
  if (shared->Threads() == std::max(threads, 1)) return;
  delete shared;
  shared = new JobSystem(threads);
}

int JobSystem::DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMostDefaultThreads);
}

void JobSystem::Run(size_t count, size_t chunk, Call call, const void* context) {
  if (count == 0) return;
  Loop loop;
  loop.call = call;
  loop.context = context;
  loop.count = count;
  loop.chunk = std::max<size_t>(chunk, 1);
  loop.chunks = (count + loop.chunk - 1) / loop.chunk;
  if (workers_.empty() || loop.chunks == 1 || insideLoop) {
    RunInOrder(loop);
    return;
  }
  std::lock_guard submitting(submitting_);
  error_ = nullptr;
  loop_ = loop;
  nextChunk_.store(0);
  open_.store(true);
  generation_.fetch_add(1);
  {
    std::lock_guard lock(sleepMutex_);
    if (sleepers_ > 0) wake_.notify_all();
  }
  insideLoop = true;
  TakeChunks(loop);
  insideLoop = false;
  // Every chunk is taken: close the loop, then wait for the workers still in it.
  open_.store(false);
  for (int spins = 0; inside_.load() != 0; ++spins) {
    if (spins > kSpinsBeforeYield) std::this_thread::yield();
  }
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void JobSystem::RunInOrder(const Loop& loop) {
  const bool outer = !insideLoop;
  insideLoop = true;
  std::exception_ptr first;
  for (size_t begin = 0; begin < loop.count; begin += loop.chunk) {
    try {
      loop.call(loop.context, begin, std::min(begin + loop.chunk, loop.count));
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (outer) insideLoop = false;
  if (first) std::rethrow_exception(first);
}

void JobSystem::TakeChunks(const Loop& loop) {
  for (;;) {
    const size_t index = nextChunk_.fetch_add(1, std::memory_order_relaxed);
    if (index >= loop.chunks) return;
    const size_t begin = index * loop.chunk;
    try {
      loop.call(loop.context, begin, std::min(begin + loop.chunk, loop.count));
    } catch (...) {
      std::lock_guard lock(errorMutex_);
      if (!error_ || index < errorChunk_) {
        error_ = std::current_exception();
        errorChunk_ = index;
      }
    }
  }
}

bool JobSystem::AwaitLoop(uint64_t& seen) {
  for (int spins = 0; spins < kSpinsBeforeSleep; ++spins) {
    if (stopping_.load()) return false;
    if (generation_.load() != seen) {
      seen = generation_.load();
      return true;
    }
    if (spins > kSpinsBeforeYield) std::this_thread::yield();
  }
  std::unique_lock lock(sleepMutex_);
  ++sleepers_;
  wake_.wait(lock, [&] { return stopping_.load() || generation_.load() != seen; });
  --sleepers_;
  seen = generation_.load();
  return !stopping_.load();
}

void JobSystem::WorkerMain() {
  insideLoop = true;
  uint64_t seen = 0;
  while (AwaitLoop(seen)) {
    // Counted in before looking, so the caller cannot close the loop and
    // start another while this worker reads it.
    inside_.fetch_add(1);
    if (open_.load()) TakeChunks(loop_);
    inside_.fetch_sub(1);
  }
}

}  // namespace engine

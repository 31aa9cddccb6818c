#pragma once
// A fixed pool of worker threads that share out index ranges. A range is cut
// into chunks of a size the caller picks, so which indices go together never
// depends on the thread count or on timing: work that writes only what its own
// indices own, or gathers per chunk and is merged in chunk order afterwards,
// ends the same with one thread or with many. The calling thread takes part.
// With one thread, or where the platform has none (the web build), every
// chunk runs in order on the caller.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class JobSystem {
 public:
  /// `threads` take part in each loop, the caller included; below 1 counts as 1.
  explicit JobSystem(int threads);
  ~JobSystem();
  JobSystem(const JobSystem&) = delete;
  JobSystem& operator=(const JobSystem&) = delete;

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }

  /// Calls `body(begin, end)` for [0, count) cut into ranges of `chunk`
  /// indices (the last one shorter) and returns once all are done. Called
  /// from inside a body, it runs in order on that thread. A body that throws
  /// stops only its own chunk; once all are done the exception of the lowest
  /// chunk that threw is thrown here.
  template <class Body>
  void ParallelFor(size_t count, size_t chunk, const Body& body) {
    Run(
        count, chunk,
        [](const void* context, size_t begin, size_t end) { (*static_cast<const Body*>(context))(begin, end); }, &body);
  }

  /// The game's pool, shared by every world.
  static JobSystem& Shared();
  /// Replaces the shared pool with one of `threads` threads.
  static void SetSharedThreads(int threads);
  /// The shared pool's size when none was asked for: the machine's cores, at most eight.
  static int DefaultThreads();

 private:
  static constexpr size_t kCacheLine = 64;
  using Call = void (*)(const void* context, size_t begin, size_t end);
  struct Loop {
    Call call = nullptr;
    const void* context = nullptr;
    size_t count = 0;
    size_t chunk = 1;
    size_t chunks = 0;
  };

  void Run(size_t count, size_t chunk, Call call, const void* context);
  void RunInOrder(const Loop& loop);
  void TakeChunks(const Loop& loop);
  void WorkerMain();
  /// Waits for the next loop: a short spin (loops of one frame come close
  /// together), then asleep. False when the pool is stopping.
  bool AwaitLoop(uint64_t& seen);

  std::vector<std::thread> workers_;
  std::mutex submitting_;  // one loop at a time
  Loop loop_;              // written only while no worker is inside
  // Each on a cache line of its own: workers spin on the first, take chunks
  // from another, and the caller waits on a third.
  alignas(kCacheLine) std::atomic<uint64_t> generation_{0};
  std::atomic<bool> open_{false};  // workers may still join the current loop
  std::atomic<bool> stopping_{false};
  alignas(kCacheLine) std::atomic<int> inside_{0};  // workers inside, or about to look whether the loop is open
  alignas(kCacheLine) std::atomic<size_t> nextChunk_{0};
  std::mutex sleepMutex_;
  std::condition_variable wake_;
  int sleepers_ = 0;
  std::mutex errorMutex_;
  std::exception_ptr error_;
  size_t errorChunk_ = 0;
};

}  // namespace engine

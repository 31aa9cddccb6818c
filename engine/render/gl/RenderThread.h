#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

/// True unless THRONG_DRAW_IN_ORDER=1 asks for drawing on the game's thread,
/// or the build has no threads (the web build).
bool DrawOnOwnThread();

/// Runs drawing work one piece at a time, in the order handed over, with a GL
/// context current. Threaded, the work runs on a thread of its own where the
/// context is current (and nowhere else), and handing over a piece waits only
/// while `depth` pieces are unfinished: the game runs on while the last frames
/// are drawn. In order, each piece runs at once on the caller's thread.
class RenderThread {
 public:
  struct Context {
    std::function<void()> acquire;  // makes the context current on the calling thread
    std::function<void()> release;  // leaves the calling thread without it
  };

  /// Threaded, the caller gives the context up here, to the new thread.
  RenderThread(Context context, bool threaded, size_t depth = 1);
  /// Finishes the work handed over, gives the context up and joins the thread.
  ~RenderThread();
  RenderThread(const RenderThread&) = delete;
  RenderThread& operator=(const RenderThread&) = delete;

  /// Waits until fewer than `depth` pieces are unfinished, then hands this one over. A failure (an
  /// exception) of an earlier piece is thrown here or by Wait, once.
  void Post(std::function<void()> work);
  /// Waits until every piece handed over has run.
  void Wait();
  bool Threaded() const { return threaded_; }
  /// Wall time of the last piece that finished, in seconds.
  double LastWorkSeconds() const;

 private:
  void Run();
  /// Until at most `unfinished` pieces are; then throws an earlier piece's failure.
  void WaitFor(std::unique_lock<std::mutex>& lock, size_t unfinished);
  void RunTimed(const std::function<void()>& work);

  Context context_;
  const bool threaded_;
  const size_t depth_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;  // handed over, not yet running
  size_t unfinished_ = 0;                    // handed over, not yet finished
  bool stopping_ = false;
  std::exception_ptr failure_;
  double lastSeconds_ = 0;
  std::thread worker_;
};

}  // namespace engine

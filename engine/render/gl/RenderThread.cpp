/*
 * Runs posted work either at once on the caller's thread or on a worker that owns the GL context.
 * The queue, the unfinished count, the failure and the timing are shared under one mutex, and one
 * condition variable signals every change to them.
 */
#include "engine/render/gl/RenderThread.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

bool DrawOnOwnThread() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  const char* inOrder = std::getenv("THRONG_DRAW_IN_ORDER");
  return !(inOrder && std::strcmp(inOrder, "1") == 0);
#endif
}

RenderThread::RenderThread(Context context, bool threaded, size_t depth)
    : context_(std::move(context)), threaded_(threaded), depth_(depth) {
  if (!threaded_) return;
  // A context can be current on only one thread, so the caller lets go before the worker starts.
  context_.release();
  worker_ = std::thread([this] { Run(); });
}

RenderThread::~RenderThread() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so that the worker cannot miss it between checking its condition and
    // going to sleep.
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void RenderThread::RunTimed(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  try {
    work();
  } catch (...) {
    // An exception leaving the worker's thread function would end the program, so it is kept for
    // WaitFor to throw.
    std::lock_guard<std::mutex> lock(mutex_);
    failure_ = std::current_exception();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::lock_guard<std::mutex> lock(mutex_);
  lastSeconds_ = seconds;
}

void RenderThread::Run() {
  context_.acquire();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    // Stopping counts only once the queue is empty, so work already posted still runs.
    if (queue_.empty()) break;
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    RunTimed(work);
    work = nullptr;  // what the work holds goes before the game hears it is done
    lock.lock();
    --unfinished_;
    changed_.notify_all();
  }
  lock.unlock();
  context_.release();
}

void RenderThread::WaitFor(std::unique_lock<std::mutex>& lock, size_t unfinished) {
  changed_.wait(lock, [this, unfinished] { return unfinished_ <= unfinished; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void RenderThread::Post(std::function<void()> work) {
  if (!threaded_) {
    context_.acquire();
    RunTimed(work);
    std::unique_lock<std::mutex> lock(mutex_);
    WaitFor(lock, 0);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // Depth 1 waits for everything earlier, depth 2 lets one piece remain. If this throws, the new
  // piece is not queued.
  WaitFor(lock, depth_ - 1);
  queue_.push_back(std::move(work));
  ++unfinished_;
  changed_.notify_all();
}

void RenderThread::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  WaitFor(lock, 0);
}

double RenderThread::LastWorkSeconds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastSeconds_;
}

}  // namespace engine

#pragma once
// Routines are C++20 coroutines run by the frame loop:
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);
//     ...
//   }
//   RoutineHandle handle = StartRoutine(Blink());
//
// A routine belongs to the behaviour that started it; stopping it, deactivating
// its object or destroying its owner destroys the coroutine frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds };
  Kind kind = Kind::None;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Identifies a started routine; zero means none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame, after that frame's per-frame hooks.
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0}}; }
/// Resumes at the end of the current frame, after drawing.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0}}; }
/// Resumes in the first frame in which `seconds` of scaled game time have passed (never the same frame).
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {{RoutineWait::Kind::GameSeconds, seconds}}; }
/// The same on real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {{RoutineWait::Kind::RealSeconds, seconds}};
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

/// What a Subscription can take its handler out of.
class SubscriptionTarget {
 public:
  virtual ~SubscriptionTarget() = default;
  virtual void Unsubscribe(uint64_t id) = 0;
};

/// A move-only hold on one handler of an Event. Destroying or resetting it
/// takes the handler out; if the event is already gone it does nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<SubscriptionTarget> target, uint64_t id) : target_(std::move(target)), id_(id) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : target_(std::move(other.target_)), id_(other.id_) {
    other.target_.reset();
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      target_ = std::move(other.target_);
      id_ = other.id_;
      other.target_.reset();
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto target = target_.lock()) target->Unsubscribe(id_);
    target_.reset();
  }

 private:
  std::weak_ptr<SubscriptionTarget> target_;
  uint64_t id_ = 0;
};

}  // namespace engine

#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {

/// Multicast callback. Handlers run in subscription order on a snapshot taken
/// when the event is raised, so handlers may subscribe and unsubscribe freely.
/// A handler may be added twice; Remove takes out its first entry only.
/// Handlers are identified by (object, member function) or by an explicit key.
///
/// A handler whose owner is a scene object (an engine::Object) is tied to it:
/// once the owner is destroyed the handler is skipped and dropped, so a
/// forgotten Remove never calls freed memory. Subscribe returns a move-only
/// Subscription instead of needing a Remove: the handler stays while the token
/// lives (Behaviour::WhileEnabled keeps one until the behaviour is disabled).
template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  /// Identity of a handler, compared on removal.
  struct Key {
    const void* owner = nullptr;
    const std::type_info* method = nullptr;
    std::array<unsigned char, 16> bytes{};
    friend bool operator==(const Key& a, const Key& b) {
      return a.owner == b.owner && (a.method == b.method || (a.method && b.method && *a.method == *b.method)) &&
             a.bytes == b.bytes;
    }
  };

  template <class C, class M>
  static Key KeyOf(C* object, M method) {
    static_assert(sizeof(M) <= 16, "member function pointer too large");
    Key key{object, &typeid(M), {}};
    std::memcpy(key.bytes.data(), &method, sizeof(M));
    return key;
  }
  /// Key for a handler that is a free function or lambda tagged by its owner.
  static Key KeyOf(const void* owner) { return Key{owner, nullptr, {}}; }

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  template <class C>
  void Add(C* object, void (C::*method)(Args...)) {
    Append(KeyOf(object, method), TieOf(object), [object, method](Args... args) { (object->*method)(args...); });
  }
  template <class C>
  void Add(C* owner, Function function) {
    Append(KeyOf(static_cast<const void*>(owner)), TieOf(owner), std::move(function));
  }
  template <class C>
  void Remove(C* object, void (C::*method)(Args...)) {
    Remove(KeyOf(object, method));
  }
  void Remove(const void* owner) { Remove(KeyOf(owner)); }

  void Remove(const Key& key) {
    if (!core_) return;
    auto& entries = core_->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->key == key) {
        entries.erase(it);
        return;
      }
    }
  }

  /// As Add, but the handler stays subscribed exactly as long as the token.
  template <class C>
  [[nodiscard]] Subscription Subscribe(C* object, void (C::*method)(Args...)) {
    Add(object, method);
    return Subscription(core_, core_->entries.back().id);
  }
  template <class C>
  [[nodiscard]] Subscription Subscribe(C* owner, Function function) {
    Add(owner, std::move(function));
    return Subscription(core_, core_->entries.back().id);
  }

  /// Calls every handler subscribed at the moment of the call whose owner is still there.
  void Invoke(Args... args) const {
    if (!core_ || core_->entries.empty()) return;
    core_->DropGone();
    const std::vector<Entry> snapshot = core_->entries;
    for (const Entry& entry : snapshot) {
      if (entry.OwnerAlive()) entry.function(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

  bool HasSubscribers() const { return Count() != 0; }
  std::size_t Count() const { return core_ ? core_->entries.size() : 0; }
  /// Handlers whose owner is gone and that no Invoke has dropped yet.
  std::size_t StaleCount() const {
    std::size_t stale = 0;
    if (core_) {
      for (const Entry& entry : core_->entries) stale += entry.OwnerAlive() ? 0 : 1;
    }
    return stale;
  }
  void Clear() {
    if (core_) core_->entries.clear();
  }

 private:
  struct Entry {
    uint64_t id;
    Key key;
    ObjectId owner;  // zero: not tied to a scene object
    Function function;
    bool OwnerAlive() const { return !owner || ObjectRegistry::Resolve(owner) != nullptr; }
  };
  // Shared with the Subscriptions, which outlive their event harmlessly.
  struct Core : SubscriptionTarget {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    void Unsubscribe(uint64_t id) override {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->id == id) {
          entries.erase(it);
          return;
        }
      }
    }
    void DropGone() {
      std::erase_if(entries, [](const Entry& entry) { return !entry.OwnerAlive(); });
    }
  };

  template <class C>
  static ObjectId TieOf(C* owner) {
    if constexpr (std::is_base_of_v<Object, C>) {
      return owner ? static_cast<const Object*>(owner)->Id() : ObjectId{};
    } else {
      return ObjectId{};
    }
  }
  void Append(Key key, ObjectId owner, Function function) {
    if (!core_) core_ = std::make_shared<Core>();
    core_->entries.push_back({core_->nextId++, key, owner, std::move(function)});
  }

  std::shared_ptr<Core> core_;  // made on the first subscription
};

}  // namespace engine

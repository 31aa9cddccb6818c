#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

/// Multicast callback. Handlers run in subscription order on a snapshot taken
/// when the event is raised, so handlers may subscribe and unsubscribe freely.
/// A handler may be added twice; Remove takes out its first entry only.
/// Handlers are identified by (object, member function) or by an explicit key.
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

  template <class C>
  void Add(C* object, void (C::*method)(Args...)) {
    entries_.push_back({KeyOf(object, method), [object, method](Args... args) { (object->*method)(args...); }});
  }
  template <class C>
  void Remove(C* object, void (C::*method)(Args...)) {
    Remove(KeyOf(object, method));
  }
  void Add(const void* owner, Function function) { entries_.push_back({KeyOf(owner), std::move(function)}); }
  void Remove(const void* owner) { Remove(KeyOf(owner)); }

  void Remove(const Key& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->key == key) {
        entries_.erase(it);
        return;
      }
    }
  }

  /// Calls every handler subscribed at the moment of the call.
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) entry.function(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  bool HasSubscribers() const { return !entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }
  /// The owner of each handler, in subscription order: leak checks compare them with the live objects.
  std::vector<const void*> Owners() const {
    std::vector<const void*> owners;
    for (const Entry& entry : entries_) owners.push_back(entry.key.owner);
    return owners;
  }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Key key;
    Function function;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

/// The behaviours one frame hook is called on, in Awake order. Only behaviours
/// that should be called are listed, so a pass is a bare loop of calls. Leaving
/// nulls the entry; joining waits until the next pass begins, where nulls are
/// dropped and newcomers merged in by their Awake order.
class HookList {
 public:
  explicit HookList(int index) : index_(index) {}

  void Join(Behaviour& behaviour);
  void Leave(Behaviour& behaviour);
  /// Brings the list up to date; call only when no pass of it is running.
  void Prepare();

  const std::vector<Behaviour*>& Entries() const { return entries_; }

 private:
  int index_;  // which of the behaviour's slots belongs to this list
  std::vector<Behaviour*> entries_;
  std::vector<Behaviour*> joining_;
  bool dirty_ = false;
};

}  // namespace engine

#pragma once
#include "character/MoveTargetInfo.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// A move-target record shared by reference. The record lives inside a
/// component (the crowd anchor, a character), so the link also holds a handle
/// to that component and reads as empty once the component is gone.
class MoveTargetLink {
 public:
  MoveTargetLink() = default;
  MoveTargetLink(engine::Component& holder, MoveTargetInfo& record) : holder_(&holder), record_(&record) {}

  MoveTargetInfo* Get() const { return holder_ ? record_ : nullptr; }
  MoveTargetInfo* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const MoveTargetLink& a, const MoveTargetLink& b) { return a.Get() == b.Get(); }

 private:
  engine::Ref<engine::Component> holder_;
  MoveTargetInfo* record_ = nullptr;
};

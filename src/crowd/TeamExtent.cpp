#include "crowd/TeamExtent.h"

#include <algorithm>
#include <limits>

#include "crowd/Player.h"
#include "engine/core/Time.h"

void TeamExtent::Remake(const std::vector<engine::Ref<Player>>& members) {
  frame_ = engine::Time::FrameCount();
  count_ = members.size();
  empty_ = true;
  for (const auto& ref : members) {
    const Player* member = ref.Get();
    if (!member) continue;
    const engine::Vec3 position = member->GetTransform().Position();
    min_ = empty_ ? position : glm::min(min_, position);
    max_ = empty_ ? position : glm::max(max_, position);
    empty_ = false;
  }
}

float TeamExtent::DistanceFrom(const engine::Vec3& point, const std::vector<engine::Ref<Player>>& members) {
  if (frame_ != engine::Time::FrameCount() || count_ != members.size()) Remake(members);
  if (empty_) return std::numeric_limits<float>::infinity();
  // Per axis the gap to the box is at most the gap to any member inside it
  // (rounding keeps the order), and so is the length of the gaps.
  const engine::Vec3 gap{std::max({0.0f, min_.x - point.x, point.x - max_.x}),
                         std::max({0.0f, min_.y - point.y, point.y - max_.y}),
                         std::max({0.0f, min_.z - point.z, point.z - max_.z})};
  return engine::Magnitude(gap);
}

#include "crowd/TeamExtent.h"

#include <algorithm>
#include <limits>

#include "crowd/Player.h"

bool TeamExtent::Current(const std::vector<engine::Ref<Player>>& members) const {
  if (members.size() != entries_.size()) return false;
  for (size_t i = 0; i < members.size(); ++i) {
    const Player* member = members[i].Get();
    const Entry& entry = entries_[i];
    if (!member) {
      if (entry.member) return false;
      continue;
    }
    if (!(member->Id() == entry.member) || member->GetTransform().Version() != entry.version) return false;
  }
  return true;
}

void TeamExtent::Remake(const std::vector<engine::Ref<Player>>& members) {
  entries_.clear();
  empty_ = true;
  for (const auto& ref : members) {
    const Player* member = ref.Get();
    if (!member) {
      entries_.push_back({});
      continue;
    }
    const engine::Transform& transform = member->GetTransform();
    const engine::Vec3 position = transform.Position();
    entries_.push_back({member->Id(), transform.Version()});
    min_ = empty_ ? position : glm::min(min_, position);
    max_ = empty_ ? position : glm::max(max_, position);
    empty_ = false;
  }
}

float TeamExtent::DistanceFrom(const engine::Vec3& point, const std::vector<engine::Ref<Player>>& members) {
  if (!Current(members)) Remake(members);
  if (empty_) return std::numeric_limits<float>::infinity();
  // Per axis the gap to the box is at most the gap to any member inside it
  // (rounding keeps the order), and so is the length of the gaps.
  const engine::Vec3 gap{std::max({0.0f, min_.x - point.x, point.x - max_.x}),
                         std::max({0.0f, min_.y - point.y, point.y - max_.y}),
                         std::max({0.0f, min_.z - point.z, point.z - max_.z})};
  return engine::Magnitude(gap);
}

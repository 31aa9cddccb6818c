#include "validate/FloorGaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "level/BankDoor.h"
#include "level/Door.h"

namespace {
// The floor's surface, and how far a box may sit from a neighbour and still meet it.
constexpr float kFloorHeight = 0.0f;
constexpr float kTouch = 0.02f;
// A blocker at least this tall stops a character; a gap this narrow lets none through.
constexpr float kBlockingHeight = 1.0f;
constexpr float kNarrowestOpening = 0.3f;

struct Box {
  engine::Bounds bounds;
  int child = 0;  // index of the level's child the box belongs to
};

struct Interval {
  float low = 0, high = 0;
};

std::string Where(const std::string& file, int child) { return file + ": /children/" + std::to_string(child) + ": "; }

std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

float Gap(float lowA, float highA, float lowB, float highB) { return std::max({0.0f, lowB - highA, lowA - highB}); }

/// The world box around a collider as its transform places it (the level has not been stepped).
engine::Bounds Placed(const engine::BoxCollider& box) {
  const engine::Transform& transform = box.GetTransform();
  engine::Vec3 low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
    const engine::Vec3 at = transform.TransformPoint(box.Center() + sign * box.Size());
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  return engine::Bounds::FromMinMax(low, high);
}

/// Solid boxes under the level's children, split into the floor (tops at the floor's height) and blockers.
void Collect(const engine::GameObject& level, std::vector<Box>& floor, std::vector<Box>& blockers) {
  const auto& children = level.GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    for (const engine::BoxCollider* box :
         children[i]->GetGameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (box->IsTrigger()) continue;
      const engine::Bounds bounds = Placed(*box);
      if (std::abs(bounds.Max().y - kFloorHeight) <= kTouch) {
        floor.push_back({bounds, static_cast<int>(i)});
      } else if (bounds.Max().y >= kFloorHeight + kBlockingHeight && bounds.Min().y <= kFloorHeight + kTouch) {
        blockers.push_back({bounds, static_cast<int>(i)});
      }
    }
  }
}

/// Every piece of ground must meet one nearer the start, so the floor is one piece.
void CheckGroundMeets(std::vector<Box> floor, const std::string& file, std::vector<std::string>& problems) {
  std::sort(floor.begin(), floor.end(), [](const Box& a, const Box& b) { return a.bounds.Min().z < b.bounds.Min().z; });
  for (size_t i = 1; i < floor.size(); ++i) {
    const engine::Bounds& piece = floor[i].bounds;
    const Box* nearest = nullptr;
    float nearestGap = 0;
    bool meets = false;
    for (size_t j = 0; j < i && !meets; ++j) {
      const engine::Bounds& other = floor[j].bounds;
      const float gapX = Gap(piece.Min().x, piece.Max().x, other.Min().x, other.Max().x);
      const float gapZ = Gap(piece.Min().z, piece.Max().z, other.Min().z, other.Max().z);
      meets = gapX <= kTouch && gapZ <= kTouch;
      const float gap = std::max(gapX, gapZ);
      if (!nearest || gap < nearestGap) {
        nearest = &floor[j];
        nearestGap = gap;
      }
    }
    if (meets || !nearest) continue;
    problems.push_back(Where(file, floor[i].child) + "the ground starts " + Metres(nearestGap) +
                       " m away from the ground of /children/" + std::to_string(nearest->child) + " (z " +
                       Metres(nearest->bounds.Max().z) + " to " + Metres(piece.Min().z) +
                       "): characters fall through the gap");
  }
}

/// Across the floor at a door, the frame, the door and the walls beside it must leave no opening.
void CheckDoorLine(const Box& door, float z, const std::vector<Box>& floor, const std::vector<Box>& blockers,
                   const std::string& file, std::vector<std::string>& problems) {
  auto crosses = [z](const engine::Bounds& bounds) {
    return bounds.Min().z - kTouch <= z && z <= bounds.Max().z + kTouch;
  };
  std::vector<Interval> open;
  for (const Box& piece : floor) {
    if (crosses(piece.bounds)) open.push_back({piece.bounds.Min().x, piece.bounds.Max().x});
  }
  for (const Box& blocker : blockers) {
    if (!crosses(blocker.bounds)) continue;
    std::vector<Interval> left;
    for (const Interval& gap : open) {
      if (gap.low < blocker.bounds.Min().x) left.push_back({gap.low, std::min(gap.high, blocker.bounds.Min().x)});
      if (gap.high > blocker.bounds.Max().x) left.push_back({std::max(gap.low, blocker.bounds.Max().x), gap.high});
    }
    open = std::move(left);
  }
  for (const Interval& gap : open) {
    if (gap.high - gap.low < kNarrowestOpening) continue;
    problems.push_back(Where(file, door.child) + "the wall line of the door at z " + Metres(z) + " is open from x " +
                       Metres(gap.low) + " to " + Metres(gap.high) +
                       ": characters walk round the door and off the floor");
  }
}

}  // namespace

void CheckFloorGaps(const engine::GameObject& level, const std::string& file, std::vector<std::string>& problems) {
  std::vector<Box> floor, blockers;
  Collect(level, floor, blockers);
  CheckGroundMeets(floor, file, problems);
  const auto& children = level.GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    const engine::GameObject& child = children[i]->GetGameObject();
    if (!child.GetComponent<BankDoor>() && !child.GetComponent<Door>()) continue;
    CheckDoorLine({{}, static_cast<int>(i)}, children[i]->Position().z, floor, blockers, file, problems);
  }
}

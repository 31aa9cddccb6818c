#pragma once

namespace engine {

/// Whether a cast or overlap query counts trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // Physics::QueriesHitTriggers() decides
  Ignore,
  Collide,
};

}  // namespace engine

#pragma once
#include "engine/object/Ref.h"

/// Where a scene-service base keeps its instance: one per world and class,
/// held by the world's service lookup, so no instance outlives its world.
template <class T>
struct ServiceSlot {
  engine::Ref<T> instance;
  bool made = false;  // for the services made once per world
};

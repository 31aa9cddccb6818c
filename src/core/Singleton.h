#pragma once
#include "engine/object/World.h"

/// A plain object created on first use and kept for the life of the world,
/// across every scene load; a new world makes a new one.
template <class T>
class Singleton {
 public:
  static T& Instance() { return engine::World::Current().Service<T>(); }
  void DummyCall() {}

 protected:
  Singleton() = default;
};

#pragma once
#include <string>

#include "core/ServiceSlot.h"
#include "core/TypeNames.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"

/// Scene service fresh in every scene: found among the active objects, else
/// created on an object named "[T]". Setup() runs once, on the object that
/// becomes the instance. A second object of the class is left alone.
template <class T>
class SingletonMine : public engine::Behaviour {
 public:
  static T* Instance() {
    engine::Ref<T>& _instance = Stored();
    if (_instance) return _instance.Get();
    if (T* found = engine::FindObjectOfType<T>()) {
      _instance = found;
      static_cast<SingletonMine*>(found)->Setup();
      return found;
    }
    engine::GameObject* object = engine::CreateGameObject("[" + FullTypeName<T>() + "]");
    return object->AddComponent<T>();  // its Awake registers it and runs Setup
  }

 protected:
  void Awake() override {
    engine::Ref<T>& _instance = Stored();
    if (_instance) return;
    _instance = static_cast<T*>(this);
    Setup();
  }
  virtual void Setup() = 0;

 private:
  static engine::Ref<T>& Stored() { return engine::World::Current().Service<ServiceSlot<T>>().instance; }
};

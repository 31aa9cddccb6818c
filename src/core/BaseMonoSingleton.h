#pragma once
#include <string>

#include "core/ServiceSlot.h"
#include "core/TypeNames.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"

namespace Tallow::Tools {

/// Common base of the found-in-scene services: the stored instance, and the
/// creation and destruction hooks that keep exactly one.
template <class T>
class BaseMonoSingleton : public engine::Behaviour {
 public:
  /// Keeps the object across scene loads and tags its name once with " [DontDestroy]".
  virtual void SetAsDontDestroy() {
    engine::GameObject& object = GetGameObject();
    engine::DontDestroyOnLoad(&object);
    if (object.Name().find("DontDestroy") == std::string::npos) object.SetName(object.Name() + " [DontDestroy]");
  }

 protected:
  static T* FindInstance() { return engine::FindObjectOfType<T>(); }
  static T* CreateInstance() { return engine::CreateGameObject(ShortTypeName<T>())->template AddComponent<T>(); }

  /// The first object becomes the instance; a duplicate removes its whole object.
  void Awake() override {
    engine::Ref<T>& instance = Stored();
    if (!instance) {
      instance = static_cast<T*>(this);
    } else if (instance.Get() != static_cast<T*>(this)) {
      engine::Destroy(&GetGameObject());
    }
  }
  void OnDestroy() override {
    engine::Ref<T>& instance = Stored();
    if (instance.Get() == static_cast<T*>(this)) instance = nullptr;
  }

  /// The stored instance, kept in the current world.
  static engine::Ref<T>& Stored() { return engine::World::Current().Service<ServiceSlot<T>>().instance; }
};

}  // namespace Tallow::Tools

#pragma once
#include <string>

#include "core/IInitable.h"
#include "core/ServiceSlot.h"
#include "core/TypeNames.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/scene/TemplateLibrary.h"

/// Service kept across scene loads: found by its class name, else instantiated
/// from the stored template ResourcesPath + name, else created; then marked to
/// survive scene loads and initialised. Made once per running world and never
/// looked up again.
template <class T>
class SingletonComponent : public engine::Behaviour, public IInitable {
 public:
  static constexpr const char* ResourcesPath = "prefabs/singletons/";

  static T* Instance() {
    ServiceSlot<T>& slot = engine::World::Current().Service<ServiceSlot<T>>();
    if (!slot.made) {
      slot.made = true;
      slot.instance = CreateSceneObject();
    }
    return slot.instance.Get();
  }

  static T* CreateSceneObject() {
    engine::World& world = engine::World::Current();
    const std::string name = ShortTypeName<T>();
    T* component = nullptr;
    if (engine::GameObject* found = world.Find(name)) component = found->GetComponent<T>();
    if (!component) {
      if (engine::GameObject* stored =
              world.GetSystem<engine::TemplateLibrary>().TryGet(std::string(ResourcesPath) + name + ".json")) {
        component = world.Instantiate(*stored)->template GetComponent<T>();
      }
    }
    if (!component) component = world.CreateGameObject(name)->template AddComponent<T>();
    world.DontDestroyOnLoad(&component->GetGameObject());
    component->Initialize();
    return component;
  }

  void Initialize() override {}
  void DummyCall() {}
};

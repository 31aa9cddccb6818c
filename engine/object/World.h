#pragma once
// The running world: owns every game object, runs the lifecycle hooks and the
// frame loop. One frame, in order:
//   0. the systems' FrameStart (input takes the frame's recorded or live events)
//   1. a scene load requested during the previous frame is carried out (the
//      fixed steps start over with it)
//   2. time advances
//   3. fixed steps (0.02 s each): FixedUpdate hooks, then the systems' fixed step
//      (physics step, trigger callbacks, collision callbacks)
//   4. input dispatch, Start hooks of components that have not had theirs, Update hooks
//   5. routines: next-frame waits first, then elapsed timed waits
//   6. tweens   7. animation   8. LateUpdate hooks
//   9. pending destroys
//  10. drawing, then end-of-frame routines
// Within one pass behaviours run in Awake order; at most 64 fixed steps run in
// one frame, and time beyond them is dropped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/object/ComponentIndex.h"
#include "engine/object/FrameTimes.h"
#include "engine/object/GameObject.h"
#include "engine/object/HookList.h"
#include "engine/object/RoutineScheduler.h"

namespace engine {

class Behaviour;
class PhaseClock;

/// An engine module stepped by the frame loop (physics, tweens, animation, UI, drawing).
class System {
 public:
  virtual ~System() = default;
  virtual void FrameStart() {}
  virtual void FixedStep() {}
  virtual void Input() {}
  virtual void Tweens() {}
  virtual void Animate() {}
  virtual void Draw() {}
  /// Called before the objects of the unloaded scene are destroyed.
  virtual void SceneUnloading() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world game code talks to; exactly one exists at a time.
  static World& Current();
  static World* CurrentOrNull() { return current_; }
  /// Moves on with every world created, so a holder of a world pointer can tell its own world
  /// from a later one made at the same address.
  uint64_t Epoch() const { return epoch_; }
  /// Moves on whenever a transform changes parent.
  uint64_t ParentingVersion() const { return parentingVersion_; }

  // Objects ----------------------------------------------------------------
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// A template object: same structure, never live, never found, never hooked.
  GameObject* CreateTemplateObject(std::string name, Transform* parent = nullptr);

  /// Clones an object or template with its hierarchy: authored fields copied,
  /// references inside the clone remapped to the clone, references outside kept.
  /// With a parent the original's local placement is kept under it.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Position and rotation are world values.
  GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  /// Clones several roots as one scene: every object exists before the first Awake runs.
  std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals);
  /// Clones into templates (used to build nested templates).
  GameObject* InstantiateTemplate(const GameObject& original, Transform* parent);

  /// Removes the object (or component) at the end of the frame, or at the first
  /// end of frame at least `delay` seconds of game time later. From the call on,
  /// no Find returns an object due this frame, though it stays usable until then.
  void Destroy(Object* target, float delay = 0);
  /// Removes it now, hooks included.
  void DestroyImmediate(Object* target);
  void DontDestroyOnLoad(GameObject* root);
  /// Destroys every live root object not kept across loads, now.
  void UnloadScene();

  /// First component of type T on an active live object, in creation order.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  /// First active live object with this name.
  GameObject* Find(std::string_view name) const;
  /// The live objects in creation order.
  const std::vector<GameObject*>& Objects() const;

  // Frame -------------------------------------------------------------------
  /// Runs one frame; `realElapsed` is the real time since the last frame.
  void Frame(double realElapsed);
  /// Wall time each part of the last frame took.
  const FrameTimes& LastFrameTimes() const { return frameTimes_; }
  TimeState& Clock() { return time_; }
  const TimeState& Clock() const { return time_; }
  /// Runs `callback` at the start of the next frame (scene loads use it).
  void AtFrameStart(std::function<void()> callback) { frameStartCallbacks_.push_back(std::move(callback)); }

  // Routines ----------------------------------------------------------------
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  /// Stops the routine if it is still running and belongs to `owner` (any owner when null).
  void StopRoutine(RoutineHandle handle, const Behaviour* owner = nullptr);
  void StopAllRoutines(const Component& owner);
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Systems -----------------------------------------------------------------
  /// The world's instance of a system, created on first use.
  template <class T>
  T& GetSystem();
  template <class T>
  T* FindSystem() const;

  // Services ----------------------------------------------------------------
  /// The world's own value of T, made with T's default constructor on first use
  /// and dropped with the world: scene services and per-run state live here,
  /// so a scene load keeps them and a new world starts without them.
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Behaviour;
  friend class HierarchyCloner;

  struct DelayedDestroy {
    ObjectId target;
    double dueTime;
  };

  GameObject* NewObject(std::string name, Transform* parent, bool live);
  Component* AttachComponent(GameObject& object, std::unique_ptr<Component> component);
  void Awaken(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void SetComponentEnabled(Component& component, bool enabled);
  void SetActive(GameObject& object, bool active);
  void PropagateActive(GameObject& object, bool parentActive);
  void GoLive(GameObject& object);
  void MarkLive(GameObject& root);
  void Activate(GameObject& root);
  void AwakenAndEnable(GameObject& object);

  void RunFixedSteps(PhaseClock& clock);
  void RunStartAndUpdate();
  void RunLateUpdate();
  void ProcessDestroys();
  void DestroyBatch(std::vector<Object*> targets);
  void CollectHierarchy(GameObject& root, std::vector<GameObject*>& out);
  void FreeDestroyed();
  void CloseObjectHoles() const;

  static World* current_;
  static uint64_t epochCounter_;
  uint64_t epoch_;
  TimeState time_;
  FrameTimes frameTimes_;

  // Freeing an object leaves a hole in both lists, so freeing a few costs no
  // walk over thousands; the holes close once they are as many as the objects.
  mutable std::vector<std::unique_ptr<GameObject>> owned_;
  mutable std::vector<GameObject*> objects_;  // live objects in creation order
  mutable size_t ownedHoles_ = 0;
  mutable size_t objectHoles_ = 0;
  std::vector<GameObject*> freeing_;  // destroyed in a batch, freed at the end of it
  ComponentIndex index_;              // their components by type
  uint64_t sceneCounter_ = 0;
  uint64_t attachCounter_ = 0;
  uint64_t parentingVersion_ = 0;
  // Behaviours waiting for Start, and those each frame hook is called on.
  enum HookListIndex { kStartList, kUpdateList, kFixedUpdateList, kLateUpdateList };
  void JoinFrameHooks(Behaviour& behaviour);
  void LeaveFrameHooks(Behaviour& behaviour);
  void DropHook(Behaviour& behaviour, uint8_t hook);
  template <void (Behaviour::*Hook)()>
  void RunPass(HookList& list);
  HookList starting_{kStartList};
  HookList updating_{kUpdateList};
  HookList fixedUpdating_{kFixedUpdateList};
  HookList lateUpdating_{kLateUpdateList};
  uint64_t awakeCounter_ = 0;
  std::vector<ObjectId> pendingDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;

  RoutineScheduler routines_;

  std::vector<std::function<void()>> frameStartCallbacks_;
  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  // Indexed by ServiceIndex<T>(); empty until a service is first used.
  std::vector<std::shared_ptr<void>> services_;
  static size_t NextServiceIndex();
  template <class T>
  static size_t ServiceIndex() {
    static const size_t index = NextServiceIndex();
    return index;
  }
};

template <class T>
T* World::FindObjectOfType() const {
  return index_.First<T>();
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  return index_.All<T>();
}

template <class T>
T& World::GetSystem() {
  if (T* existing = FindSystem<T>()) return *existing;
  auto system = std::make_unique<T>(*this);
  T& ref = *system;
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  return ref;
}

template <class T>
T* World::FindSystem() const {
  for (const auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  }
  return nullptr;
}

template <class T>
T& World::Service() {
  const size_t index = ServiceIndex<T>();
  if (index >= services_.size()) services_.resize(index + 1);
  if (!services_[index]) services_[index] = std::make_shared<T>();
  return *static_cast<T*>(services_[index].get());
}

template <class T>
T* World::FindService() const {
  const size_t index = ServiceIndex<T>();
  return index < services_.size() ? static_cast<T*>(services_[index].get()) : nullptr;
}

// Shorthands on the current world, for game code.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent = nullptr) {
  return World::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(Object* target, float delay = 0) { World::Current().Destroy(target, delay); }
inline void DestroyImmediate(Object* target) { World::Current().DestroyImmediate(target); }
inline void DontDestroyOnLoad(GameObject* root) { World::Current().DontDestroyOnLoad(root); }
template <class T>
T* FindObjectOfType() {
  return World::Current().FindObjectOfType<T>();
}
inline GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

}  // namespace engine

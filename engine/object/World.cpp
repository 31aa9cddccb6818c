/*
 * Takes game objects from creation through their lifecycle hooks to freeing, and steps behaviours,
 * routines and systems through a frame. New and cloned objects enter the live lists before their
 * hooks run, so a hook can look up objects whose own Awake is still to come. The flags awoken_ and
 * live_ keep nested calls made from hooks from repeating an Awake or OnEnable. Destruction has two
 * stages: DestroyBatch runs the hooks and unlinks, then FreeDestroyed releases the game objects,
 * so their pointers hold through the hooks of their batch. Loops over components_ or systems_ that
 * call out go by index, since such a call may append to the list being walked.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/object/Behaviour.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/HierarchyCloner.h"

namespace engine {

World* World::current_ = nullptr;
uint64_t World::epochCounter_ = 0;

// The epoch counter moves on even when the constructor goes on to throw, so epochs rise but need
// not be consecutive.
World::World() : epoch_(++epochCounter_), routines_(time_) {
  if (current_) throw std::logic_error("only one World may exist at a time");
  current_ = this;
  Time::running_ = &time_;
}

World::~World() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->SceneUnloading();
  std::vector<Object*> roots;
  for (GameObject* object : objects_) {
    if (object && !object->GetTransform().Parent()) roots.push_back(object);
  }
  // Templates are not in objects_, so this batch covers live hierarchies alone; the templates go
  // with owned_ further down.
  DestroyBatch(std::move(roots));
  // Delayed requests are dropped, but ProcessDestroys still has to run: it carries out what the
  // OnDestroy hooks above queued and frees the objects of both batches.
  delayedDestroys_.clear();
  ProcessDestroys();
  routines_.Clear();
  owned_.clear();  // templates
  systems_.clear();
  // Services go last, one by one: a service's destructor may still reach another.
  for (size_t i = 0; i < services_.size(); ++i) services_[i].reset();
  services_.clear();
  // Cleared last, so hooks and the destructors of components, systems and services can still reach
  // this world through Current().
  current_ = nullptr;
  Time::running_ = nullptr;
}

// The counter is shared by all worlds, so a type keeps its index for the whole run of the program.
// A new world whose first service has index 5 therefore gets six slots, the first five of them
// empty.
size_t World::NextServiceIndex() {
  static size_t next = 0;
  return next++;
}

World& World::Current() {
  if (!current_) throw std::logic_error("no World is running");
  return *current_;
}

// Objects ------------------------------------------------------------------

GameObject* World::NewObject(std::string name, Transform* parent, bool live) {
  owned_.push_back(std::make_unique<GameObject>(*this, std::move(name), live));
  GameObject* object = owned_.back().get();
  // The slot lets FreeDestroyed empty this entry without a search; CloseObjectHoles must renumber
  // it whenever entries move.
  object->ownedSlot_ = owned_.size() - 1;
  if (live) GoLive(*object);
  // Passing false keeps the local placement, so the new object starts at its parent's origin
  // instead of staying at the world origin.
  if (parent) object->GetTransform().SetParent(parent, false);
  return object;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* object = NewObject(std::move(name), parent, true);
  // Tested after parenting, so the activity is the one the object has in its final place. An
  // object that is inactive here has its transform awoken later, by AwakenAndEnable.
  if (object->activeInHierarchy_) Awaken(object->GetTransform());
  return object;
}

GameObject* World::CreateTemplateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

// Takes ownership and returns a pointer that stays valid until the component is destroyed. On a
// template the component is only stored: it is neither indexed nor hooked.
Component* World::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  component->gameObject_ = &object;
  component->attachOrder_ = ++attachCounter_;
  Component* raw = component.get();
  object.components_.push_back(std::move(component));
  if (object.live_) index_.Add(*raw);
  if (object.live_ && object.activeInHierarchy_) {
    Awaken(*raw);
    // Awake may have disabled or destroyed this component or deactivated its object, so all three
    // conditions are read again after it.
    if (raw->enabled_ && object.activeInHierarchy_ && !raw->destroying_) EnableComponent(*raw);
  }
  return raw;
}

void World::Awaken(Component& component) {
  if (component.awoken_) return;
  // Set before Awake runs, so a nested activation from inside the hook returns at the test above.
  component.awoken_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    behaviour->awakeOrder_ = ++awakeCounter_;
    // The order number is assigned before joining, and the behaviour waits for Start even while
    // disabled; RunStartAndUpdate passes over it until it is live.
    starting_.Join(*behaviour);
  }
  component.Awake();
}

// live_ records that OnEnable has run without a matching OnDisable, whereas enabled_ is the wish
// set by callers. A behaviour that has not started stays out of the frame hooks, so no Update or
// FixedUpdate comes before its Start.
void World::EnableComponent(Component& component) {
  if (component.live_) return;
  component.live_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && behaviour->started_)
    JoinFrameHooks(*behaviour);
  component.OnEnable();
}

void World::DisableComponent(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  Behaviour* behaviour = component.AsBehaviour();
  // Leaves the lists before OnDisable, while the subscriptions are cleared after it, so the hook
  // still finds them in place. Routines are untouched here: disabling just the component lets them
  // run on.
  if (behaviour) LeaveFrameHooks(*behaviour);
  component.OnDisable();
  if (behaviour) behaviour->enabledSubscriptions_.clear();
}

void World::JoinFrameHooks(Behaviour& behaviour) {
  if (!(behaviour.missingHooks_ & Behaviour::kUpdateHook)) updating_.Join(behaviour);
  if (!(behaviour.missingHooks_ & Behaviour::kFixedUpdateHook)) fixedUpdating_.Join(behaviour);
  if (!(behaviour.missingHooks_ & Behaviour::kLateUpdateHook)) lateUpdating_.Join(behaviour);
}

void World::LeaveFrameHooks(Behaviour& behaviour) {
  updating_.Leave(behaviour);
  fixedUpdating_.Leave(behaviour);
  lateUpdating_.Leave(behaviour);
}

void World::DropHook(Behaviour& behaviour, uint8_t hook) {
  // The bit outlasts this call, so JoinFrameHooks won't put the behaviour back on that list when
  // it is enabled again. Pass one hook at a time, since the tests below compare the whole value.
  behaviour.missingHooks_ |= hook;
  if (hook == Behaviour::kUpdateHook) updating_.Leave(behaviour);
  if (hook == Behaviour::kFixedUpdateHook) fixedUpdating_.Leave(behaviour);
  if (hook == Behaviour::kLateUpdateHook) lateUpdating_.Leave(behaviour);
}

void World::SetComponentEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  const GameObject& object = *component.gameObject_;
  // The wish is already stored, so for a template, an inactive object or a component not yet
  // awoken nothing more is needed: AwakenAndEnable reads enabled_ when the object becomes active.
  if (!object.live_ || !component.awoken_ || !object.activeInHierarchy_ || component.destroying_) return;
  if (enabled) {
    EnableComponent(component);
  } else {
    DisableComponent(component);
  }
}

void World::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  const Transform* parent = object.GetTransform().Parent();
  // A root counts as having an active parent, so its own flag alone decides.
  PropagateActive(object, parent ? parent->GetGameObject().activeInHierarchy_ : true);
}

void World::PropagateActive(GameObject& object, bool parentActive) {
  // Every object whose activity changes gets its new flag first, then the
  // hooks run parent first: an Awake or OnEnable already sees its children
  // active (or not) as they will be.
  std::vector<GameObject*> changed;
  std::vector<std::pair<GameObject*, bool>> stack{{&object, parentActive}};
  while (!stack.empty()) {
    auto [node, above] = stack.back();
    stack.pop_back();
    const bool active = above && node->activeSelf_;
    // An object whose activity stays the same shields everything below it, so its subtree is
    // skipped. With a child switched off itself, for example, switching its parent off changes the
    // parent and leaves the child's branch unvisited.
    if (active == node->activeInHierarchy_) continue;
    node->activeInHierarchy_ = active;
    changed.push_back(node);
    const auto& children = node->GetTransform().Children();
    // Pushed in reverse so that the stack yields siblings in their order, which makes the changed
    // list run parent first and then child by child.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(&(*it)->GetGameObject(), active);
  }
  for (GameObject* node : changed) {
    if (!node->live_ || node->destroying_) continue;
    // Reads the current flag, not the one computed above: an earlier hook may have switched this
    // object back. Repeated work ends at the live_ and awoken_ tests.
    if (node->activeInHierarchy_) {
      AwakenAndEnable(*node);
    } else {
      for (size_t i = 0; i < node->components_.size(); ++i) {
        Component& component = *node->components_[i];
        DisableComponent(component);
        // Deactivating an object ends its components' routines, unlike disabling a single
        // component. StartRoutine likewise refuses owners on inactive objects.
        StopAllRoutines(component);
      }
    }
  }
}

void World::GoLive(GameObject& object) {
  object.sceneOrder_ = ++sceneCounter_;
  // Objects are appended at the end, so objects_ stays in creation order, and the slot allows
  // removal without a search. The object's existing components are indexed here; AttachComponent
  // indexes later ones itself.
  object.liveSlot_ = objects_.size();
  objects_.push_back(&object);
  for (const auto& component : object.components_) index_.Add(*component);
}

void World::MarkLive(GameObject& root) {
  // Every object of the clone is listed, with its activity worked out, before
  // any hook runs, so lookups from Awake find objects not yet awoken.
  const Transform* parent = root.GetTransform().Parent();
  std::vector<std::pair<GameObject*, bool>> stack{{&root, parent ? parent->GetGameObject().activeInHierarchy_ : true}};
  while (!stack.empty()) {
    auto [object, parentActive] = stack.back();
    stack.pop_back();
    object->live_ = true;
    // The flag is written directly, without hooks, because nothing here has been awoken yet;
    // Activate must follow to run them.
    object->activeInHierarchy_ = parentActive && object->activeSelf_;
    GoLive(*object);
    const auto& children = object->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.emplace_back(&(*it)->GetGameObject(), object->activeInHierarchy_);
    }
  }
}

void World::Activate(GameObject& object) {
  if (!object.activeInHierarchy_ || object.destroying_) return;
  AwakenAndEnable(object);
  // Copied because a hook below may add, remove or re-parent children while this loop runs.
  const std::vector<Transform*> children = object.GetTransform().Children();
  for (Transform* child : children) Activate(child->GetGameObject());
}

// Runs Awake and OnEnable for one component before moving to the next. A disabled component still
// gets its Awake, and the loop ends as soon as a hook deactivates the object.
void World::AwakenAndEnable(GameObject& object) {
  for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
    Component& component = *object.components_[i];
    if (component.destroying_) continue;
    Awaken(component);
    if (component.enabled_ && object.activeInHierarchy_) EnableComponent(component);
  }
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* root = HierarchyCloner::Clone(*this, original, parent, true);
  const Transform& from = original.GetTransform();
  // The clone holds local values, which would mean another place without the original's parent. A
  // child at (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) is thus cloned to (11, 0,
  // 0). This is done before MarkLive and Activate, so Awake sees the final placement.
  if (!parent && from.Parent()) root->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
  MarkLive(*root);
  Activate(*root);
  return root;
}

GameObject* World::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  GameObject* root = HierarchyCloner::Clone(*this, original, parent, true);
  root->GetTransform().SetPositionAndRotation(position, rotation);
  MarkLive(*root);
  Activate(*root);
  return root;
}

std::vector<GameObject*> World::InstantiateAll(const std::vector<const GameObject*>& originals) {
  std::vector<GameObject*> roots = HierarchyCloner::Clone(*this, originals, nullptr, true);
  for (GameObject* root : roots) MarkLive(*root);
  for (GameObject* root : roots) {
    if (!root->destroying_) Activate(*root);
  }
  return roots;
}

GameObject* World::InstantiateTemplate(const GameObject& original, Transform* parent) {
  return HierarchyCloner::Clone(*this, original, parent, false);
}

void World::Destroy(Object* target, float delay) {
  if (!target) return;
  if (delay > 0) {
    delayedDestroys_.push_back({target->Id(), time_.time + delay});
  } else {
    // Queued by id, not by pointer, so a target that is gone before the queue is processed just
    // fails to resolve. Asking twice does no harm, because CollectHierarchy and DestroyBatch pass
    // over what is already being destroyed.
    pendingDestroys_.push_back(target->Id());
    if (auto* root = dynamic_cast<GameObject*>(target)) {
      std::vector<GameObject*> hierarchy{root};
      while (!hierarchy.empty()) {
        GameObject* object = hierarchy.back();
        hierarchy.pop_back();
        // Marks the whole hierarchy as it stands now. A delayed request skips this, so its target
        // can still be found while it waits.
        object->destroyRequested_ = true;
        for (Transform* child : object->GetTransform().Children()) hierarchy.push_back(&child->GetGameObject());
      }
    }
  }
}

void World::DestroyImmediate(Object* target) {
  if (!target) return;
  DestroyBatch({target});
  FreeDestroyed();
}

void World::DontDestroyOnLoad(GameObject* root) {
  if (!root) return;
  // UnloadScene looks at the flag on roots alone, so the object must become a root for it to
  // count. Its children are then kept along with it.
  root->GetTransform().SetParent(nullptr, true);
  root->dontDestroyOnLoad_ = true;
}

void World::UnloadScene() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->SceneUnloading();
  // Roots are gathered first because the hooks run by DestroyBatch may create objects and so
  // change objects_.
  std::vector<Object*> roots;
  for (GameObject* object : objects_) {
    if (object && !object->GetTransform().Parent() && !object->dontDestroyOnLoad_) roots.push_back(object);
  }
  DestroyBatch(std::move(roots));
  FreeDestroyed();
}

GameObject* World::Find(std::string_view name) const {
  for (GameObject* object : objects_) {
    // Freed objects leave null entries until the holes are closed, hence the first test.
    if (object && object->Findable() && object->Name() == name) return object;
  }
  return nullptr;
}

void World::CollectHierarchy(GameObject& root, std::vector<GameObject*>& out) {
  if (root.destroying_) return;
  // Marking on the way in lets overlapping targets be gathered without duplicates: for a batch of
  // a child and then its parent, the parent's walk stops at the child.
  root.destroying_ = true;
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectHierarchy(child->GetGameObject(), out);
}

// Works in passes over the whole batch: mark, disable, OnDestroy, unlink. Every OnDisable thus
// comes before the first OnDestroy, and a hook can still reach the other members of its batch.
// Components destroyed on their own are freed here, whole objects only in FreeDestroyed.
void World::DestroyBatch(std::vector<Object*> targets) {
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  for (Object* target : targets) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      CollectHierarchy(*object, objects);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
      // A transform can't be destroyed without its object, and a component of an object already on
      // its way out goes with that object.
      if (dynamic_cast<Transform*>(component) || component->destroying_ || component->gameObject_->destroying_)
        continue;
      component->destroying_ = true;
      components.push_back(component);
    }
  }
  if (objects.empty() && components.empty()) return;

  auto disable = [this](Component& component) {
    DisableComponent(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) StopAllRoutines(*behaviour);
  };
  for (Component* component : components) disable(*component);
  for (GameObject* object : objects) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      object->components_[i]->destroying_ = true;
      disable(*object->components_[i]);
    }
  }
  for (Component* component : components) {
    // A component that never woke gets no OnDestroy.
    if (component->awoken_) component->OnDestroy();
  }
  for (GameObject* object : objects) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      if (object->components_[i]->awoken_) object->components_[i]->OnDestroy();
    }
  }

  auto retire = [this](Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && component.awoken_) {
      // A behaviour destroyed before its Start is still waiting in this list, so it must leave
      // before its memory goes. One that never woke joined no list.
      starting_.Leave(*behaviour);
      LeaveFrameHooks(*behaviour);
    }
  };
  for (Component* component : components) {
    retire(*component);
    // Must come before the erase below, which frees the component.
    index_.Remove(*component);
    auto& list = component->gameObject_->components_;
    std::erase_if(list, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
  }
  for (GameObject* object : objects) {
    for (auto& component : object->components_) retire(*component);
    Transform& transform = object->GetTransform();
    // Only the top of a destroyed branch is cut from its surviving parent; links inside the branch
    // stay until it is freed.
    if (transform.parent_ && !transform.parent_->GetGameObject().destroying_) {
      std::erase(transform.parent_->children_, &transform);
      // Takes over the parents' share before the link is cut. With an own count of 3 and a
      // parent's of 5, Version() is 8 before and after, so the cached matrix still counts as
      // current. Cutting first would drop it to 3.
      transform.version_ = transform.Version();  // its placement and those below stay as cached until freed
      transform.parent_ = nullptr;
    }
  }
  freeing_.insert(freeing_.end(), objects.begin(), objects.end());
}

void World::FreeDestroyed() {
  if (freeing_.empty()) return;
  // The list is taken over first, so anything queued while objects are being freed goes into a
  // fresh one.
  std::vector<GameObject*> freed = std::move(freeing_);
  freeing_.clear();
  // Done while the objects still exist, and for the whole group at once.
  index_.RemoveObjects(freed);
  // Freed in the order they were made, as a walk over every object would free them.
  std::sort(freed.begin(), freed.end(),
            [](const GameObject* a, const GameObject* b) { return a->ownedSlot_ < b->ownedSlot_; });
  for (GameObject* object : freed) {
    if (object->live_) {
      objects_[object->liveSlot_] = nullptr;
      ++objectHoles_;
    }
    owned_[object->ownedSlot_].reset();
    ++ownedHoles_;
  }
  // Holes at the end can be popped without moving any other object, so no slot needs renumbering.
  while (!objects_.empty() && !objects_.back()) {
    objects_.pop_back();
    --objectHoles_;
  }
  while (!owned_.empty() && !owned_.back()) {
    owned_.pop_back();
    --ownedHoles_;
  }
  // Closes up when holes outnumber the objects left: 5 holes in 10 entries stay, 6 holes are
  // closed.
  if (objectHoles_ * 2 > objects_.size() || ownedHoles_ * 2 > owned_.size()) CloseObjectHoles();
}

// Erasing keeps the remaining order, so creation order survives; the slots must then be
// renumbered, or the next free would empty the wrong entry.
void World::CloseObjectHoles() const {
  if (objectHoles_ > 0) {
    std::erase(objects_, nullptr);
    objectHoles_ = 0;
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->liveSlot_ = i;
  }
  if (ownedHoles_ > 0) {
    std::erase(owned_, nullptr);
    ownedHoles_ = 0;
    for (size_t i = 0; i < owned_.size(); ++i) owned_[i]->ownedSlot_ = i;
  }
}

const std::vector<GameObject*>& World::Objects() const {
  // Gives callers a list without nulls. A later free may put nulls into the same vector, so the
  // reference should not be held across one.
  CloseObjectHoles();
  return objects_;
}

void World::ProcessDestroys() {
  const double now = time_.time;
  for (size_t i = 0; i < delayedDestroys_.size();) {
    // The small margin absorbs rounding in the summed clock: a target due at 3.0 goes at
    // 2.99999995 instead of waiting another frame.
    if (delayedDestroys_[i].dueTime <= now + 1e-7) {
      pendingDestroys_.push_back(delayedDestroys_[i].target);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy hooks may call Destroy again; those targets are handled in a further round of this
  // same call, and the objects of all rounds are freed together afterwards.
  while (!pendingDestroys_.empty()) {
    std::vector<ObjectId> ids = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    std::vector<Object*> batch;
    for (ObjectId id : ids) {
      if (Object* target = ObjectRegistry::Resolve(id)) batch.push_back(target);
    }
    DestroyBatch(std::move(batch));
  }
  FreeDestroyed();
}

// Frame ----------------------------------------------------------------------

/// Adds the wall time since the last mark to a part of the frame.
class PhaseClock {
 public:
  explicit PhaseClock(FrameTimes& times) : times_(times), last_(std::chrono::steady_clock::now()) {}
  void Mark(FramePhase phase) {
    const auto now = std::chrono::steady_clock::now();
    // Adds instead of assigning, because a phase can be marked several times in a frame, as fixed
    // steps and routines are.
    times_[phase] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }

 private:
  FrameTimes& times_;
  std::chrono::steady_clock::time_point last_;
};

void World::Frame(double realElapsed) {
  frameTimes_ = {};
  PhaseClock clock(frameTimes_);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FrameStart();

  // 1. Scene loads and other work queued for the frame start.
  std::vector<std::function<void()>> startWork = std::move(frameStartCallbacks_);
  frameStartCallbacks_.clear();
  for (auto& work : startWork) work();

  // 2. Time.
  ++time_.frameCount;
  // A long stall is capped for game time but not for realtime. With 1 s elapsed, a maximum of 0.1
  // and a time scale of 0.5, time moves by 0.05, unscaledTime by 0.1 and realtime by 1.
  time_.unscaledDeltaTime = static_cast<float>(std::min(realElapsed, static_cast<double>(time_.maximumDeltaTime)));
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.realtime += realElapsed;
  clock.Mark(FramePhase::kFrameStart);

  RunFixedSteps(clock);  // 3
  RunStartAndUpdate();   // 4
  clock.Mark(FramePhase::kUpdate);
  routines_.ResumeDue();  // 5
  clock.Mark(FramePhase::kRoutines);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Tweens();  // 6
  clock.Mark(FramePhase::kTweens);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Animate();  // 7
  clock.Mark(FramePhase::kAnimation);
  RunLateUpdate();  // 8
  clock.Mark(FramePhase::kLateUpdate);
  ProcessDestroys();  // 9
  clock.Mark(FramePhase::kDestroys);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Draw();  // 10
  clock.Mark(FramePhase::kDrawing);
  routines_.ResumeEndOfFrame();
  clock.Mark(FramePhase::kRoutines);
}

template <void (Behaviour::*Hook)()>
void World::RunPass(HookList& list) {
  list.Prepare();
  const std::vector<Behaviour*>& entries = list.Entries();
  // The count is fixed before the first call, so a behaviour that joins during the pass waits for
  // the next one. Entries are read afresh each time, and null ones are skipped.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (Behaviour* behaviour = entries[i]) (behaviour->*Hook)();
  }
}

void World::RunFixedSteps(PhaseClock& clock) {
  constexpr int kMaxStepsPerFrame = 64;
  const double step = time_.fixedDeltaTime;
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  // Time left over carries into the next frame: 0.005 kept plus 0.05 new gives two steps of 0.02
  // and leaves 0.015. The margin lets a step run when rounding leaves the sum a hair short. At
  // time scale 0 nothing is added.
  while (time_.fixedAccumulator + 1e-9 >= step && steps < kMaxStepsPerFrame) {
    time_.fixedAccumulator -= step;
    time_.fixedTime += step;
    ++steps;
    time_.inFixedStep = true;
    RunPass<&Behaviour::FixedUpdate>(fixedUpdating_);
    clock.Mark(FramePhase::kFixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep();
    clock.Mark(FramePhase::kPhysics);
    time_.inFixedStep = false;
  }
  if (steps == kMaxStepsPerFrame) time_.fixedAccumulator = 0;  // drop what cannot be caught up
  clock.Mark(FramePhase::kFixedUpdate);
}

void World::RunStartAndUpdate() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Input();
  starting_.Prepare();
  const std::vector<Behaviour*>& starting = starting_.Entries();
  const size_t count = starting.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = starting[i];
    // A behaviour that is not live stays in the list and gets its Start in a later frame, once it
    // has been enabled.
    if (behaviour && behaviour->live_) {
      behaviour->started_ = true;
      starting_.Leave(*behaviour);
      // Joins before Start runs, so a behaviour that disables itself in Start is taken off the
      // lists again by DisableComponent. Joining afterwards would leave a disabled behaviour being
      // updated.
      JoinFrameHooks(*behaviour);
      behaviour->Start();
    }
  }
  // Comes after the Start loop, so behaviours started above get their first Update in this same
  // frame.
  RunPass<&Behaviour::Update>(updating_);
}

void World::RunLateUpdate() { RunPass<&Behaviour::LateUpdate>(lateUpdating_); }

// Routines -------------------------------------------------------------------

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
  const GameObject& object = owner.GetGameObject();
  // An owner that is a template, inactive or being destroyed yields an empty handle and the
  // routine never starts. A disabled owner is accepted.
  if (!object.live_ || !object.activeInHierarchy_ || owner.destroying_) return {};
  return routines_.Start(owner.Id(), std::move(routine));
}

void World::StopRoutine(RoutineHandle handle, const Behaviour* owner) {
  // An empty id stands for any owner.
  routines_.Stop(handle, owner ? owner->Id() : ObjectId{});
}

void World::StopAllRoutines(const Component& owner) { routines_.StopAll(owner.Id()); }

bool World::IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }

}  // namespace engine

#include "engine/object/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/object/Behaviour.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Fields.h"

namespace engine {

World* World::current_ = nullptr;
uint64_t World::epochCounter_ = 0;

World::World() : epoch_(++epochCounter_) {
  if (current_) throw std::logic_error("only one World may exist at a time");
  current_ = this;
}

World::~World() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->SceneUnloading();
  std::vector<Object*> roots;
  for (GameObject* object : objects_) {
    if (!object->GetTransform().Parent()) roots.push_back(object);
  }
  DestroyBatch(std::move(roots));
  delayedDestroys_.clear();
  ProcessDestroys();
  for (auto& entry : routines_) {
    if (entry->handle) entry->handle.destroy();
  }
  routines_.clear();
  owned_.clear();  // templates
  systems_.clear();
  current_ = nullptr;
}

World& World::Current() {
  if (!current_) throw std::logic_error("no World is running");
  return *current_;
}

// Objects ------------------------------------------------------------------

GameObject* World::NewObject(std::string name, Transform* parent, bool live) {
  owned_.push_back(std::make_unique<GameObject>(*this, std::move(name), live));
  GameObject* object = owned_.back().get();
  if (live) GoLive(*object);
  if (parent) object->GetTransform().SetParent(parent, false);
  return object;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* object = NewObject(std::move(name), parent, true);
  if (object->activeInHierarchy_) Awaken(object->GetTransform());
  return object;
}

GameObject* World::CreateTemplateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

Component* World::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  component->gameObject_ = &object;
  component->attachOrder_ = ++attachCounter_;
  Component* raw = component.get();
  object.components_.push_back(std::move(component));
  if (object.live_) index_.Add(*raw);
  if (object.live_ && object.activeInHierarchy_) {
    Awaken(*raw);
    if (raw->enabled_ && object.activeInHierarchy_ && !raw->destroying_) EnableComponent(*raw);
  }
  return raw;
}

void World::Awaken(Component& component) {
  if (component.awoken_) return;
  component.awoken_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    behaviour->awakeOrder_ = ++awakeCounter_;
    starting_.Join(*behaviour);
  }
  component.Awake();
}

void World::EnableComponent(Component& component) {
  if (component.live_) return;
  component.live_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && behaviour->started_) JoinFrameHooks(*behaviour);
  component.OnEnable();
}

void World::DisableComponent(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) LeaveFrameHooks(*behaviour);
  component.OnDisable();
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
  behaviour.missingHooks_ |= hook;
  if (hook == Behaviour::kUpdateHook) updating_.Leave(behaviour);
  if (hook == Behaviour::kFixedUpdateHook) fixedUpdating_.Leave(behaviour);
  if (hook == Behaviour::kLateUpdateHook) lateUpdating_.Leave(behaviour);
}

void World::SetComponentEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  const GameObject& object = *component.gameObject_;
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
    if (active == node->activeInHierarchy_) continue;
    node->activeInHierarchy_ = active;
    changed.push_back(node);
    const auto& children = node->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(&(*it)->GetGameObject(), active);
  }
  for (GameObject* node : changed) {
    if (!node->live_ || node->destroying_) continue;
    if (node->activeInHierarchy_) {
      AwakenAndEnable(*node);
    } else {
      for (size_t i = 0; i < node->components_.size(); ++i) {
        Component& component = *node->components_[i];
        DisableComponent(component);
        StopAllRoutines(component);
      }
    }
  }
}

void World::GoLive(GameObject& object) {
  object.sceneOrder_ = ++sceneCounter_;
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
  const std::vector<Transform*> children = object.GetTransform().Children();
  for (Transform* child : children) Activate(child->GetGameObject());
}

void World::AwakenAndEnable(GameObject& object) {
  for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
    Component& component = *object.components_[i];
    if (component.destroying_) continue;
    Awaken(component);
    if (component.enabled_ && object.activeInHierarchy_) EnableComponent(component);
  }
}

namespace {
using IdMap = std::unordered_map<uint64_t, ObjectId>;
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

ObjectId Remap(ObjectId id, void* context) {
  const auto& map = *static_cast<const IdMap*>(context);
  auto it = map.find(Key(id));
  return it == map.end() ? id : it->second;
}

struct FieldCollector final : FieldVisitor {
  std::vector<std::pair<void*, const FieldType*>> fields;
  void Visit(const char*, void* field, const FieldType& type) override { fields.emplace_back(field, &type); }
};
}  // namespace

void CopyField(const FieldType& type, void* dst, const void* src, ObjectId (*remap)(ObjectId, void*), void* context) {
  switch (type.kind) {
    case FieldKind::Ref:
      type.asRef(dst)->id = remap(type.asRef(const_cast<void*>(src))->id, context);
      return;
    case FieldKind::Array: {
      const size_t count = type.size(src);
      type.resize(dst, count);
      for (size_t i = 0; i < count; ++i) {
        CopyField(*type.element, type.at(dst, i), type.at(const_cast<void*>(src), i), remap, context);
      }
      return;
    }
    case FieldKind::Record: {
      FieldCollector from;
      FieldCollector to;
      type.visit(const_cast<void*>(src), from);
      type.visit(dst, to);
      for (size_t i = 0; i < from.fields.size() && i < to.fields.size(); ++i) {
        CopyField(*from.fields[i].second, to.fields[i].first, from.fields[i].first, remap, context);
      }
      return;
    }
    default:
      type.assign(dst, src);
  }
}

GameObject* World::CloneHierarchy(const GameObject& original, Transform* parent, bool live) {
  return CloneRoots({&original}, parent, live).front();
}

std::vector<GameObject*> World::CloneRoots(const std::vector<const GameObject*>& originals, Transform* parent,
                                           bool live) {
  // One map for all the roots, so references between them land on the copies.
  IdMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;

  // The structure first, so every reference inside the hierarchy has its copy.
  struct Builder {
    World& world;
    IdMap& map;
    std::vector<std::pair<const Component*, Component*>>& pairs;
    GameObject* Clone(const GameObject& source, Transform* parent) {
      GameObject* copy = world.NewObject(source.name_, nullptr, false);
      copy->tag_ = source.tag_;
      copy->layer_ = source.layer_;
      copy->activeSelf_ = source.activeSelf_;
      copy->activeInHierarchy_ = false;
      Transform& transform = copy->GetTransform();
      const Transform& from = source.GetTransform();
      transform.localPosition_ = from.localPosition_;
      transform.localRotation_ = from.localRotation_;
      transform.localScale_ = from.localScale_;
      if (parent) {
        transform.parent_ = parent;
        parent->children_.push_back(&transform);
      }
      map[Key(source.Id())] = copy->Id();
      map[Key(from.Id())] = transform.Id();
      for (size_t i = 1; i < source.components_.size(); ++i) {
        const Component& component = *source.components_[i];
        if (component.destroying_) continue;
        const ComponentRegistry::Info* info = ComponentRegistry::FindByType(typeid(component));
        if (!info) throw std::logic_error("cannot clone an unregistered component type");
        std::unique_ptr<Component> clone = info->create();
        clone->gameObject_ = copy;
        clone->enabled_ = component.enabled_;
        clone->attachOrder_ = ++world.attachCounter_;
        map[Key(component.Id())] = clone->Id();
        pairs.emplace_back(&component, clone.get());
        copy->components_.push_back(std::move(clone));
      }
      for (const Transform* child : from.children_) {
        if (!child->GetGameObject().destroying_) Clone(child->GetGameObject(), &transform);
      }
      return copy;
    }
  } builder{*this, map, pairs};

  if (parent && parent->GetGameObject().IsLive() != live) {
    throw std::logic_error("parent and clone must both be live or templates");
  }
  std::vector<GameObject*> roots;
  for (const GameObject* original : originals) roots.push_back(builder.Clone(*original, nullptr));
  for (auto& [source, clone] : pairs) {
    FieldCollector from;
    FieldCollector to;
    const_cast<Component*>(source)->Fields(from);
    clone->Fields(to);
    for (size_t i = 0; i < from.fields.size() && i < to.fields.size(); ++i) {
      CopyField(*from.fields[i].second, to.fields[i].first, from.fields[i].first, &Remap, &map);
    }
  }
  for (GameObject* root : roots) {
    if (parent) {
      Transform& transform = root->GetTransform();
      transform.parent_ = parent;
      parent->children_.push_back(&transform);
      transform.MarkChanged();
    }
    if (!live) {
      // Templates track only their own flags.
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        object->activeInHierarchy_ = object->activeSelf_;
        for (Transform* child : object->GetTransform().Children()) stack.push_back(&child->GetGameObject());
      }
    }
  }
  return roots;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* root = CloneHierarchy(original, parent, true);
  const Transform& from = original.GetTransform();
  if (!parent && from.Parent()) root->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
  MarkLive(*root);
  Activate(*root);
  return root;
}

GameObject* World::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  GameObject* root = CloneHierarchy(original, parent, true);
  root->GetTransform().SetPositionAndRotation(position, rotation);
  MarkLive(*root);
  Activate(*root);
  return root;
}

std::vector<GameObject*> World::InstantiateAll(const std::vector<const GameObject*>& originals) {
  std::vector<GameObject*> roots = CloneRoots(originals, nullptr, true);
  for (GameObject* root : roots) MarkLive(*root);
  for (GameObject* root : roots) {
    if (!root->destroying_) Activate(*root);
  }
  return roots;
}

GameObject* World::InstantiateTemplate(const GameObject& original, Transform* parent) {
  return CloneHierarchy(original, parent, false);
}

void World::Destroy(Object* target, float delay) {
  if (!target) return;
  if (delay > 0) {
    delayedDestroys_.push_back({target->Id(), time_.time + delay});
  } else {
    pendingDestroys_.push_back(target->Id());
    if (auto* root = dynamic_cast<GameObject*>(target)) {
      std::vector<GameObject*> hierarchy{root};
      while (!hierarchy.empty()) {
        GameObject* object = hierarchy.back();
        hierarchy.pop_back();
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
  root->GetTransform().SetParent(nullptr, true);
  root->dontDestroyOnLoad_ = true;
}

void World::UnloadScene() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->SceneUnloading();
  std::vector<Object*> roots;
  for (GameObject* object : objects_) {
    if (!object->GetTransform().Parent() && !object->dontDestroyOnLoad_) roots.push_back(object);
  }
  DestroyBatch(std::move(roots));
  FreeDestroyed();
}

GameObject* World::Find(std::string_view name) const {
  for (GameObject* object : objects_) {
    if (object->Findable() && object->Name() == name) return object;
  }
  return nullptr;
}

void World::CollectHierarchy(GameObject& root, std::vector<GameObject*>& out) {
  if (root.destroying_) return;
  root.destroying_ = true;
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectHierarchy(child->GetGameObject(), out);
}

void World::DestroyBatch(std::vector<Object*> targets) {
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  for (Object* target : targets) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      CollectHierarchy(*object, objects);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
      if (dynamic_cast<Transform*>(component) || component->destroying_ || component->gameObject_->destroying_) continue;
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
    if (component->awoken_) component->OnDestroy();
  }
  for (GameObject* object : objects) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      if (object->components_[i]->awoken_) object->components_[i]->OnDestroy();
    }
  }

  auto retire = [this](Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && component.awoken_) {
      starting_.Leave(*behaviour);
      LeaveFrameHooks(*behaviour);
    }
  };
  for (Component* component : components) {
    retire(*component);
    index_.Remove(*component);
    auto& list = component->gameObject_->components_;
    std::erase_if(list, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
  }
  for (GameObject* object : objects) {
    for (auto& component : object->components_) retire(*component);
    Transform& transform = object->GetTransform();
    if (transform.parent_ && !transform.parent_->GetGameObject().destroying_) {
      std::erase(transform.parent_->children_, &transform);
      transform.parent_ = nullptr;
    }
  }
  if (!objects.empty()) freeingNeeded_ = true;
}

void World::FreeDestroyed() {
  if (!freeingNeeded_) return;
  freeingNeeded_ = false;
  std::vector<GameObject*> freed;
  for (GameObject* object : objects_) {
    if (object->destroying_) freed.push_back(object);
  }
  index_.RemoveObjects(freed);
  std::erase_if(objects_, [](GameObject* object) { return object->destroying_; });
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& object) { return object->destroying_; });
}

void World::ProcessDestroys() {
  const double now = time_.time;
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].dueTime <= now + 1e-7) {
      pendingDestroys_.push_back(delayedDestroys_[i].target);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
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

void World::Frame(double realElapsed) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FrameStart();

  // 1. Scene loads and other work queued for the frame start.
  std::vector<std::function<void()>> startWork = std::move(frameStartCallbacks_);
  frameStartCallbacks_.clear();
  for (auto& work : startWork) work();

  // 2. Time.
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(std::min(realElapsed, static_cast<double>(time_.maximumDeltaTime)));
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.realtime += realElapsed;

  RunFixedSteps();                                                              // 3
  RunStartAndUpdate();                                                          // 4
  ResumeRoutines(false);                                                        // 5
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Tweens();    // 6
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Animate();   // 7
  RunLateUpdate();                                                              // 8
  ProcessDestroys();                                                            // 9
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Draw();      // 10
  ResumeRoutines(true);
}

template <void (Behaviour::*Hook)()>
void World::RunPass(HookList& list) {
  list.Prepare();
  const std::vector<Behaviour*>& entries = list.Entries();
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (Behaviour* behaviour = entries[i]) (behaviour->*Hook)();
  }
}

void World::RunFixedSteps() {
  constexpr int kMaxStepsPerFrame = 64;
  const double step = time_.fixedDeltaTime;
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  while (time_.fixedAccumulator + 1e-9 >= step && steps < kMaxStepsPerFrame) {
    time_.fixedAccumulator -= step;
    time_.fixedTime += step;
    ++steps;
    time_.inFixedStep = true;
    RunPass<&Behaviour::FixedUpdate>(fixedUpdating_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep();
    time_.inFixedStep = false;
  }
  if (steps == kMaxStepsPerFrame) time_.fixedAccumulator = 0;  // drop what cannot be caught up
}

void World::RunStartAndUpdate() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Input();
  starting_.Prepare();
  const std::vector<Behaviour*>& starting = starting_.Entries();
  const size_t count = starting.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = starting[i];
    if (behaviour && behaviour->live_) {
      behaviour->started_ = true;
      starting_.Leave(*behaviour);
      JoinFrameHooks(*behaviour);
      behaviour->Start();
    }
  }
  RunPass<&Behaviour::Update>(updating_);
}

void World::RunLateUpdate() { RunPass<&Behaviour::LateUpdate>(lateUpdating_); }

// Routines -------------------------------------------------------------------

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
  const GameObject& object = owner.GetGameObject();
  if (!object.live_ || !object.activeInHierarchy_ || owner.destroying_) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->handle = routine.Release();
  entry->owner = owner.Id();
  RoutineEntry& started = *entry;
  routines_.push_back(std::move(entry));
  const RoutineHandle handle{started.id};
  ResumeEntry(started);
  return handle;
}

void World::ResumeEntry(RoutineEntry& entry) {
  entry.running = true;
  ++resumeDepth_;
  entry.handle.resume();
  --resumeDepth_;
  entry.running = false;
  if (entry.stopped || entry.handle.done()) {
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    return;
  }
  ScheduleWait(entry);
}

void World::ScheduleWait(RoutineEntry& entry) {
  RoutineWait& wait = entry.handle.promise().wait;
  entry.wait = wait;
  if (entry.wait.kind == RoutineWait::Kind::None) entry.wait.kind = RoutineWait::Kind::NextFrame;
  wait = {};
  entry.frameRequested = time_.frameCount;
  entry.endOfFramePass = endOfFramePass_;
  switch (entry.wait.kind) {
    case RoutineWait::Kind::GameSeconds:
      entry.deadline = time_.time + entry.wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      entry.deadline = time_.realtime + entry.wait.seconds;
      break;
    default:
      break;
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  const size_t count = routines_.size();
  constexpr double kSlack = 1e-7;  // float frame times should not cost a whole frame
  if (endOfFrame) {
    ++endOfFramePass_;
    for (size_t i = 0; i < count; ++i) {
      RoutineEntry& entry = *routines_[i];
      if (!entry.stopped && entry.wait.kind == RoutineWait::Kind::EndOfFrame && entry.endOfFramePass < endOfFramePass_) {
        ResumeEntry(entry);
      }
    }
  } else {
    for (size_t i = 0; i < count; ++i) {
      RoutineEntry& entry = *routines_[i];
      if (!entry.stopped && entry.wait.kind == RoutineWait::Kind::NextFrame && entry.frameRequested < time_.frameCount) {
        ResumeEntry(entry);
      }
    }
    for (size_t i = 0; i < count; ++i) {
      RoutineEntry& entry = *routines_[i];
      if (entry.stopped || entry.frameRequested >= time_.frameCount) continue;
      const bool due = (entry.wait.kind == RoutineWait::Kind::GameSeconds && time_.time + kSlack >= entry.deadline) ||
                       (entry.wait.kind == RoutineWait::Kind::RealSeconds && time_.realtime + kSlack >= entry.deadline);
      if (due) ResumeEntry(entry);
    }
  }
  CompactRoutines();
}

void World::CompactRoutines() {
  if (resumeDepth_ != 0) return;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& entry) { return entry->stopped; });
}

void World::StopRoutine(RoutineHandle handle, const Behaviour* owner) {
  if (!handle) return;
  for (auto& entry : routines_) {
    if (entry->id != handle.id) continue;
    if (entry->stopped || (owner && entry->owner != owner->Id())) return;
    entry->stopped = true;
    if (!entry->running) {
      entry->handle.destroy();
      entry->handle = {};
    }
    return;
  }
}

void World::StopAllRoutines(const Component& owner) {
  for (auto& entry : routines_) {
    if (entry->owner != owner.Id() || entry->stopped) continue;
    entry->stopped = true;
    if (!entry->running) {
      entry->handle.destroy();
      entry->handle = {};
    }
  }
}

bool World::IsRoutineRunning(RoutineHandle handle) const {
  for (const auto& entry : routines_) {
    if (entry->id == handle.id) return !entry->stopped;
  }
  return false;
}

}  // namespace engine

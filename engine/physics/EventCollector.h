#pragma once
// Turns this step's trigger and contact pairs into enter and leave events by
// comparing them with the last step's (engine/physics only). A pair whose
// collider left the world is dropped without a leave.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ContactPass.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/TriggerPass.h"

class btDispatcher;

namespace engine {

class BodyRegistry;
class IgnoredPairs;
class LayerMatrix;

class EventCollector {
 public:
  /// Trigger events first (leaves, then enters), then contact events likewise.
  void Collect(const BodyRegistry& registry, const LayerMatrix& layers, const IgnoredPairs& ignores,
               btDispatcher& dispatcher, std::vector<PhysicsEvent>& events);

 private:
  void CollectContacts(const BodyRegistry& registry, btDispatcher& dispatcher, std::vector<PhysicsEvent>& events);

  TriggerPass triggerPass_;
  ContactPass contactPass_;
  PairSet triggerPairs_;
  PairSet contactPairs_;
  std::vector<uint64_t> current_, entered_, left_;
};

}  // namespace engine

#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/IEventHandler.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"

/// String-keyed publish-subscribe bus. It outlives scene loads, so every
/// subscriber removes itself when it goes away; one that is a scene object is
/// remembered by its id, so the bus can tell the handlers left behind.
/// It carries the messages named in `EventKeys`; new code raises typed world
/// events (engine::Event, engine::WorldEvent) instead of adding keys.
class EventsManager : public Singleton<EventsManager> {
 public:
  struct EventHandlerInfo {
    IEventHandler* Handler;  // not owned
    bool ShouldAutoUnsubscribe;
    engine::ObjectId Owner;  // the handler as a scene object; zero when it is none
  };

  void Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe);
  void Unsubscribe(const std::string& key, IEventHandler* eventHandler);
  void Send(const std::string& key, const EventParameters& pars = {});

  /// Subscriptions of a key, for checking that nothing of an unloaded level stays subscribed.
  size_t SubscriberCount(const std::string& key) const;
  size_t TotalSubscriberCount() const;
  /// Subscriptions whose handler is a scene object that has been destroyed.
  size_t StaleSubscriberCount() const;

 private:
  std::map<std::string, std::vector<EventHandlerInfo>> _handlersDictionary;
};

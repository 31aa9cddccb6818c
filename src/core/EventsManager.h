#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/IEventHandler.h"
#include "core/Singleton.h"

/// String-keyed publish-subscribe bus. It outlives scene loads, so every
/// subscriber removes itself when it goes away.
class EventsManager : public Singleton<EventsManager> {
 public:
  struct EventHandlerInfo {
    IEventHandler* Handler;  // not owned
    bool ShouldAutoUnsubscribe;
  };

  void Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe);
  void Unsubscribe(const std::string& key, IEventHandler* eventHandler);
  void Send(const std::string& key, const EventParameters& pars = {});

  /// Subscriptions of a key, for checking that nothing of an unloaded level stays subscribed.
  size_t SubscriberCount(const std::string& key) const;
  size_t TotalSubscriberCount() const;
  /// Every subscribed handler, once per subscription.
  std::vector<const IEventHandler*> Handlers() const;

 private:
  std::map<std::string, std::vector<EventHandlerInfo>> _handlersDictionary;
};

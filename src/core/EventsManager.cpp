/*
 * Keeps a list of handlers per key and delivers each message in subscription order. Handlers are
 * held as raw pointers beside an object id, which lets the stale count find destroyed owners
 * without touching the handler.
 */
#include "core/EventsManager.h"

void EventsManager::Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe) {
  const auto* object = dynamic_cast<const engine::Object*>(eventHandler);
  // Duplicates are kept: a handler subscribed twice hears each message twice and needs two
  // Unsubscribe calls, as each removes one entry.
  _handlersDictionary[key].push_back({eventHandler, shouldAutoUnsubscribe, object ? object->Id() : engine::ObjectId{}});
}

void EventsManager::Unsubscribe(const std::string& key, IEventHandler* eventHandler) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  auto& handlers = it->second;
  for (auto entry = handlers.begin(); entry != handlers.end(); ++entry) {
    if (entry->Handler == eventHandler) {
      handlers.erase(entry);
      return;
    }
  }
}

void EventsManager::Send(const std::string& key, const EventParameters& pars) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  // Handlers may subscribe or unsubscribe while being called, which would invalidate iterators
  // into the live list. Delivery loops over a copy, so a handler added meanwhile waits for the
  // next message.
  const std::vector<EventHandlerInfo> snapshot = it->second;
  for (const EventHandlerInfo& info : snapshot) info.Handler->OnEvent(key, pars);

  // One-shot subscriptions go after their delivery; walking backwards removes
  // each handler's first entry as Unsubscribe does.
  auto& current = _handlersDictionary[key];
  for (size_t i = current.size(); i-- > 0;) {
    if (i < current.size() && current[i].ShouldAutoUnsubscribe) Unsubscribe(key, current[i].Handler);
  }
}

size_t EventsManager::SubscriberCount(const std::string& key) const {
  auto it = _handlersDictionary.find(key);
  return it == _handlersDictionary.end() ? 0 : it->second.size();
}

size_t EventsManager::TotalSubscriberCount() const {
  size_t total = 0;
  for (const auto& [key, handlers] : _handlersDictionary) total += handlers.size();
  return total;
}

size_t EventsManager::StaleSubscriberCount() const {
  size_t stale = 0;
  for (const auto& [key, handlers] : _handlersDictionary) {
    for (const EventHandlerInfo& info : handlers) {
      // A zero owner marks a handler that is no scene object, so it is never counted.
      if (info.Owner && !engine::ObjectRegistry::Resolve(info.Owner)) ++stale;
    }
  }
  return stale;
}

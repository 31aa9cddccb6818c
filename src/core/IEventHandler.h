#pragma once
#include <any>
#include <string>
#include <vector>

/// Loosely typed parameters of an event-bus message.
using EventParameters = std::vector<std::any>;

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  virtual void OnEvent(const std::string& eventKey, const EventParameters& pars) = 0;
};

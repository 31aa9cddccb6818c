#pragma once
#include <string>

namespace engine {
class Component;
}

/// How the framework's debug lines name a component: "<object> (<type>)", or
/// "Null" when there is none.
class LogText {
 public:
  static std::string Of(const engine::Component* component);
};

#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/AnalyticsParameters.h"

namespace engine {

/// Local stand-in for the social-network analytics service. Events are written
/// at once, one JSON line each, to analytics/social_events.jsonl in the data
/// directory: {"event": name, "valueToSum": v (only when given), "parameters": {...}}.
/// Nothing leaves the machine.
class SocialAnalyticsClient {
 public:
  static SocialAnalyticsClient& Instance();

  void Initialize() { initialized_ = true; }
  bool IsInitialized() const { return initialized_; }
  /// Dropped, with a warning, before Initialize.
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                   const AnalyticsParameters& parameters = {});

  static std::filesystem::path File();

 private:
  bool initialized_ = false;
};

}  // namespace engine

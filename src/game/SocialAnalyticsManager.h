#pragma once
#include <string>

#include "core/SingletonMine.h"

/// Turns level events into the social-network analytics service's calls.
class SocialAnalyticsManager : public SingletonMine<SocialAnalyticsManager> {
 public:
  void LogLevelStartEvent(const std::string& level);
  void LogLevelCompleteEvent(const std::string& level);
  void LogLevelFailedEvent(const std::string& level);
  void LogLevelRestartEvent(const std::string& level);

 protected:
  void Setup() override;
};

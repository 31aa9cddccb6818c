#pragma once
#include <string>

#include "core/SingletonMine.h"

/// Turns level events into the mobile analytics service's calls, sent at once.
class MobileAnalyticsEvents : public SingletonMine<MobileAnalyticsEvents> {
 public:
  void StartLevelEvent(const std::string& level);
  void LevelCompleteEvent(const std::string& level);
  void LevelFailEvent(const std::string& level);
  void RestartLevelEvent(const std::string& level);

 protected:
  void Setup() override {}
};

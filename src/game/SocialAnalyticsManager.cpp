/*
 * Sends level events to the social-network client and writes a debug line after each. The public
 * methods differ only in the event name, log text and stage flag they pass to one helper. The
 * level text goes into the log line alone; the event's own parameters come from
 * LevelEventParameters.
 */
#include "game/SocialAnalyticsManager.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/SocialAnalyticsClient.h"
#include "game/LevelEventParameters.h"

THRONG_COMPONENT(SocialAnalyticsManager, SocialAnalyticsManager);

namespace {
void Report(const char* event, bool withStage, const char* line, const std::string& level) {
  engine::SocialAnalyticsClient::Instance().LogAppEvent(event, std::nullopt, LevelEventParameters(withStage));
  engine::Log::Debug(line + level);
}
}  // namespace

// Runtime holds back its level reports until this client says it is initialised.
void SocialAnalyticsManager::Setup() { engine::SocialAnalyticsClient::Instance().Initialize(); }

void SocialAnalyticsManager::LogLevelStartEvent(const std::string& level) {
  Report("level_start", false, "level_start: ", level);
}
void SocialAnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
  Report("level_complete", false, "level finish: ", level);
}
void SocialAnalyticsManager::LogLevelFailedEvent(const std::string& level) {
  Report("level_failed", true, "level_failed: ", level);
}
void SocialAnalyticsManager::LogLevelRestartEvent(const std::string& level) {
  Report("level_restart", false, "level_restart: ", level);
}

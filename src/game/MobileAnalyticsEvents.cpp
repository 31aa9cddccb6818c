/*
 * Sends the level events to the analytics client. The four handlers differ only in event name and
 * stage flag, ignore their string argument and share Report, which gathers the parameters at that
 * moment.
 */
#include "game/MobileAnalyticsEvents.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/MobileAnalyticsClient.h"
#include "game/LevelEventParameters.h"

THRONG_COMPONENT(MobileAnalyticsEvents, MobileAnalyticsEvents);

namespace {
void Report(const char* event, bool withStage) {
  engine::MobileAnalyticsClient& client = engine::MobileAnalyticsClient::Instance();
  client.ReportEvent(event, LevelEventParameters(withStage));
  // Asks for the buffer to be sent after each event instead of leaving it to collect more.
  client.SendEventsBuffer();
}
}  // namespace

void MobileAnalyticsEvents::StartLevelEvent(const std::string&) { Report("level_start", false); }
void MobileAnalyticsEvents::LevelCompleteEvent(const std::string&) { Report("level_complete", false); }
void MobileAnalyticsEvents::LevelFailEvent(const std::string&) { Report("level_failed", true); }
void MobileAnalyticsEvents::RestartLevelEvent(const std::string&) { Report("level_restart", false); }

/*
 * Builds a fresh parameter set for a level event from the values held at the time of the call.
 */
#include "game/LevelEventParameters.h"

#include "game/GameData.h"
#include "game/Runtime.h"

engine::AnalyticsParameters LevelEventParameters(bool withStage) {
  engine::AnalyticsParameters parameters;
  parameters.Set("level_number", static_cast<int32_t>(GameData::Level));
  // Shifted by one: a levelId of 0 is reported as 1.
  parameters.Set("level_id", Runtime::Instance()->levelId + 1.0f);
  if (withStage) parameters.Set("stage", static_cast<int32_t>(GameData::Instance()->stageNumber));
  return parameters;
}

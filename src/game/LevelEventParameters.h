#pragma once
#include "engine/platform/AnalyticsParameters.h"

/// The parameters every level event carries: "level_number" and "level_id",
/// plus "stage" for failures; read from the game data and the level runtime now.
engine::AnalyticsParameters LevelEventParameters(bool withStage);

/*
 * Replaces the Character movement with a log line, reached from Awake and Play.
 */
#include "crowd/PlayerTest.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"

THRONG_COMPONENT(PlayerTest, PlayerTest);

void PlayerTest::Move() { engine::Log::Debug("1"); }

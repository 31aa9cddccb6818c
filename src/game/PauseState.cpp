/*
 * Registers a component whose behaviour is wholly inline and empty.
 */
#include "game/PauseState.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(PauseState, PauseState);

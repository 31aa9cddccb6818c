/*
 * Registers the LevelContainer component, whose list of templates is in its header.
 */
#include "game/LevelContainer.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(LevelContainer, LevelContainer);

/*
 * Registers the empty character base with the engine's component registry.
 */
#include "crowd/Character.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(Character, Character);

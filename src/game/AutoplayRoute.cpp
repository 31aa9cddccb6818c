/*
 * Registers the AutoplayRoute component, whose data and field list sit in its header.
 */
#include "game/AutoplayRoute.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(AutoplayRoute, AutoplayRoute);

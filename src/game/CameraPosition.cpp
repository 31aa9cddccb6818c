/*
 * Registers the marker component whose position and angles CameraFollow glides to.
 */
#include "game/CameraPosition.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CameraPosition, CameraPosition);

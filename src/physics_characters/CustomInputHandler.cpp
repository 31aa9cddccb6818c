/*
 * Registers the code-driven input source as a component.
 */
#include "physics_characters/CustomInputHandler.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CustomInputHandler, CustomInputHandler);

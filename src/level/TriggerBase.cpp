/*
 * Registers the base class itself as a component.
 */
#include "level/TriggerBase.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(TriggerBase, TriggerBase);

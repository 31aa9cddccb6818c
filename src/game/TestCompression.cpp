/*
 * Only registers the component, which adds no behaviour of its own.
 */
#include "game/TestCompression.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(TestCompression, TestCompression);

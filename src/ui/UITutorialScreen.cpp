/*
 * Registers the tutorial marker with the component registry under its class name.
 */
#include "ui/UITutorialScreen.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(UITutorialScreen, UITutorialScreen);

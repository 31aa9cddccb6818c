/*
 * Registers CharacterPower with the component registry; its behaviour is inline in the header.
 */
#include "character/CharacterPower.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CharacterPower, CharacterPower);

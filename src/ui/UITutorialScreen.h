#pragma once
#include "engine/object/Behaviour.h"

/// Marks the tutorial overlay of the HUD; it has no behaviour of its own.
class UITutorialScreen : public engine::Behaviour {};

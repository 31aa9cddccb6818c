#pragma once
#include "engine/object/Behaviour.h"

/// Has no behaviour: a component name the game keeps, registered so a scene or
/// template may name it.
class TestCompression : public engine::Behaviour {};

#pragma once
#include "engine/object/Behaviour.h"

/// Marks where the second-stage camera stands and how it looks.
class CameraPosition : public engine::Behaviour {};

#pragma once
#include "engine/object/Behaviour.h"

/// Has no behaviour; kept so scenes that carry it still load.
class TestCompression : public engine::Behaviour {};

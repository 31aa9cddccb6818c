#pragma once
// The one place where our view (x right, y up, z forward: left-handed) meets
// OpenGL's clip space (right-handed eye space looking down -z, depth -1..1).
#include "engine/math/Math.h"

namespace engine {

class Camera;

/// Camera space to OpenGL clip space, for a camera drawing at this aspect ratio.
Mat4 ClipFromCamera(const Camera& camera, float aspect);
/// World to OpenGL clip space.
Mat4 ClipFromWorld(const Camera& camera, float aspect);

}  // namespace engine

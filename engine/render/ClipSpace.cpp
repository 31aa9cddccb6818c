#include "engine/render/ClipSpace.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"

namespace engine {

Mat4 ClipFromCamera(const Camera& camera, float aspect) {
  // A left-handed perspective keeps +z forward; screen x and y are not mirrored.
  return glm::perspectiveLH_NO(camera.FieldOfView() * kDeg2Rad, aspect, camera.NearClipPlane(), camera.FarClipPlane());
}

Mat4 ClipFromWorld(const Camera& camera, float aspect) {
  return ClipFromCamera(camera, aspect) * camera.WorldToCameraMatrix();
}

}  // namespace engine

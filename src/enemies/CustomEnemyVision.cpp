/*
 * Builds a triangle fan once in Start; Update then moves it under the target and, when the timer
 * runs out, replaces only its vertices with ones cut short by raycasts. Both builds take their rim
 * from VisionSweep with the controller's angle and _precision, and the triangles index that rim,
 * so its number of points must not change after Start. The damage controller also supplies the
 * reach, and its targeting event switches the colour and the alert object.
 */
#include "enemies/CustomEnemyVision.h"

#include <vector>

#include "core/VectorUtills.h"
#include "enemies/AutoDamageController.h"
#include "enemies/NearbyObstacles.h"
#include "enemies/VisionSweep.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/RaycastHit.h"

THRONG_COMPONENT(CustomEnemyVision, CustomEnemyVision);

namespace {
// Lifts the fan's forward axis a touch so it stays almost level.
constexpr float kForwardLift = 0.01f;
}  // namespace

void CustomEnemyVision::Fields(engine::FieldVisitor& f) {
  f("_damageController", _damageController)("_target", _target)("_meshFilter", _meshFilter);
  f("_meshRenderer", _meshRenderer)("_obstacle_mask", _obstacle_mask)("_ground_mask", _ground_mask);
  f("_positionOffset", _positionOffset)("_precision", _precision)("_refreshRate", _refreshRate);
  f("_patrolColor", _patrolColor)("_attackColor", _attackColor)("_alertObject", _alertObject);
}

void CustomEnemyVision::OnEnable() {
  if (_damageController)
    WhileEnabled(_damageController->OnSwitchTargeting.Subscribe(this, &CustomEnemyVision::SetColorVision));
}

void CustomEnemyVision::Start() { BuildMesh(); }

void CustomEnemyVision::Update() {
  _timer += engine::Time::DeltaTime();
  engine::Transform& transform = GetTransform();
  // Placed and turned before the rim is recast, because RebuildRim casts from this transform's
  // position and rotation.
  if (_target) {
    transform.SetPosition(GetGroundPoint() + _positionOffset);
    transform.SetRotation(engine::LookRotation(VectorUtills::SetY(_target->Forward(), kForwardLift)));
  }
  // The comparison is strict and the excess is dropped: at the default rate of 0, each frame with
  // a positive delta recasts the rim.
  if (_timer > _refreshRate) {
    _timer = 0;
    RebuildRim();
  }
}

void CustomEnemyVision::BuildMesh() {
  if (!_damageController || !_meshFilter) return;
  const float distance = _damageController->DistanceToAttack();
  const std::vector<engine::Vec3> rim = VisionSweep::RimDirections(_damageController->FovAngle(), _precision);

  std::vector<engine::Vec3> vertices{{0, 0, 0}};
  std::vector<int> triangles;
  for (size_t k = 0; k < rim.size(); ++k) {
    vertices.push_back(rim[k] * distance);
    if (k > 0) {
      const int index = static_cast<int>(k);
      // Vertex 0 is the apex, so rim point k is vertex k + 1: at k = 1 the triangle is 0, 2, 1.
      triangles.insert(triangles.end(), {0, index + 1, index});
    }
  }
  // Taken before the vector is moved away; normals and texture coordinates need one entry per
  // vertex.
  const size_t count = vertices.size();

  engine::Mesh* mesh = _meshFilter->GetMesh();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetNormals(std::vector<engine::Vec3>(count, engine::kUp));
  mesh->SetUV(std::vector<engine::Vec2>(count, engine::Vec2{0, 0}));
}

void CustomEnemyVision::RebuildRim() {
  if (!_damageController || !_meshFilter) return;
  const float distance = _damageController->DistanceToAttack();
  const std::vector<engine::Vec3> rim = VisionSweep::RimDirections(_damageController->FovAngle(), _precision);
  const engine::Transform& transform = GetTransform();
  const engine::Vec3 origin = transform.Position();
  const engine::Quat rotation = transform.Rotation();

  const NearbyObstacles obstacles(origin, distance, _obstacle_mask);

  std::vector<engine::Vec3> vertices{{0, 0, 0}};
  vertices.reserve(rim.size() + 1);
  for (const engine::Vec3& direction : rim) {
    // The cast needs a world direction, while the vertex below keeps the unrotated one, since the
    // transform turns the mesh itself.
    const engine::Vec3 ray = rotation * direction;
    engine::RaycastHit hit;
    // MayBlock comes first so that a ray it rules out costs no raycast. The hit is read only when
    // the cast succeeded.
    const bool blocked =
        obstacles.MayBlock(ray, distance) && engine::Physics::Raycast(origin, ray, hit, distance, _obstacle_mask);
    vertices.push_back(direction * (blocked ? hit.distance : distance));
  }
  // Same sweep as the first build, so the triangles still fit.
  _meshFilter->GetMesh()->SetVertices(std::move(vertices));
}

void CustomEnemyVision::SetColorVision(bool isAttack) {
  if (_meshRenderer) _meshRenderer->GetMaterial()->SetColor(isAttack ? _attackColor : _patrolColor);
  SetAlerted(isAttack);
}

void CustomEnemyVision::SetAlerted(bool isAlert) {
  if (_alertObject) _alertObject->SetActive(isAlert);
}

// Needs a non-null _target, which Update checks. With no ground within _rayDistance below it, the
// point falls back to height 0 under the target.
engine::Vec3 CustomEnemyVision::GetGroundPoint() const {
  const engine::Vec3 from = _target->Position();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, -engine::kUp, hit, _rayDistance, _ground_mask)) return hit.point;
  return VectorUtills::SetY(from, 0);
}

#pragma once
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

class AutoDamageController;

/// Draws an enemy's view sector as a flat fan on the ground under the body it
/// follows. At its refresh rate the rim is recast, each ray cut short by the
/// obstacle layers; the colour and the alert marker show whether a target is held.
class CustomEnemyVision : public engine::Behaviour {
 public:
  engine::Ref<AutoDamageController> _damageController;
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::MeshFilter> _meshFilter;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::LayerMask _obstacle_mask = engine::Physics::kAllLayers;
  engine::LayerMask _ground_mask = 0;
  engine::Vec3 _positionOffset{0, 0, 0};
  int32_t _precision = 60;
  float _refreshRate = 0;
  engine::Color _patrolColor;
  engine::Color _attackColor;
  engine::Ref<engine::GameObject> _alertObject;
  float _timer = 0;
  float _rayDistance = 10;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void SetColorVision(bool isAttack);
  void SetAlerted(bool isAlert);
  engine::Vec3 GetGroundPoint() const;
  /// The whole fan: apex, rim at full distance, triangles, normals, texture coordinates.
  void BuildMesh();
  /// Only the vertices, the rim recast against the obstacles.
  void RebuildRim();
};

#pragma once
#include <string>
#include <vector>

#include "core/IFullInititable.h"
#include "crowd/BaseInputBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "physics_characters/JointDrive.h"

/// Tuning of a balance-driven ragdoll: drive strengths, step and punch timing,
/// knock-out threshold, sound sets and the target rotations of ten body parts.
/// It runs a two-beat step cycle, punch flags and get-up and jump flags, and
/// answers state queries. It applies no force and drives no joint itself;
/// much of the tuning is carried for the bodies that do.
class APRController : public engine::Behaviour, public IFullInititable {
 public:
  enum class RotationType { None = 0, Default = 1 };
  enum class ControlType { None = 0, Custom = 1, Player = 2 };

  engine::Ref<engine::Rigidbody> RightHand;
  engine::Ref<engine::Rigidbody> LeftHand;
  /// Centre-of-mass marker, moved every frame.
  engine::Ref<engine::Transform> COMP;
  // The layer only this player is on.
  std::string thisPlayerLayer = "Player_1";
  // Movement.
  float moveSpeed = 10;
  float turnSpeed = 6;
  float jumpForce = 18;
  RotationType rotationType = RotationType::None;
  // Balance.
  bool autoGetUpWhenPossible = true;
  bool useStepPrediction = true;
  float balanceHeight = 2.5f;
  float balanceStrength = 5000;
  float coreStrength = 1500;
  float limbStrength = 500;
  /// Seconds per step beat.
  float StepDuration = 0.2f;
  float StepHeight = 1.7f;
  float FeetMountForce = 25;
  // Reach.
  float reachSensitivity = 25;
  float armReachStiffness = 2000;
  // Actions.
  bool canBeKnockoutByImpact = true;
  float requiredForceToBeKO = 20;
  bool canPunch = true;
  float punchForce = 15;
  /// Seconds from a fire notification to the left punch.
  float _delayToPunchLeft = 0.1f;
  // Audio: clip asset paths and the object that plays them.
  float ImpactForce = 10;
  std::vector<std::string> Impacts;
  std::vector<std::string> Hits;
  engine::Ref<engine::GameObject> SoundSource;
  bool allowDebug = false;

  float timer = 0;
  float Step_R_timer = 0;
  float Step_L_timer = 0;
  float MouseYAxisArms = 0;
  float MouseXAxisArms = 0;
  float MouseYAxisBody = 0;
  bool WalkForward = false;
  bool WalkBackward = false;
  bool StepRight = false;
  bool StepLeft = false;
  bool Alert_Leg_Right = false;
  bool Alert_Leg_Left = false;
  bool balanced = true;
  bool GettingUp = false;
  bool ResetPose = false;
  bool isRagdoll = false;
  bool isKeyDown = false;
  bool moveAxisUsed = false;
  bool jumpAxisUsed = false;
  bool reachLeftAxisUsed = false;
  bool reachRightAxisUsed = false;
  bool isGrounded = false;
  bool jumping = false;
  bool isJumping = false;
  bool inAir = false;
  bool punchingRight = false;
  bool punchingLeft = false;
  engine::Vec3 Direction{0, 0, 0};
  engine::Vec3 CenterOfMassPoint{0, 0, 0};
  engine::Ref<BaseInputBehaviour> currentInputHandler;
  bool _isJumpInputActive = false;
  bool _isFireRightInputActive = false;
  bool _isFireLeftInputActive = false;
  bool _isKilled = false;
  engine::RoutineHandle _delayToFireLeftHandle;
  JointDrive BalanceOn;
  JointDrive PoseOn;
  JointDrive CoreStiffness;
  JointDrive ReachStiffness;
  JointDrive DriveOff;
  engine::Quat HeadTarget{0, 0, 0, 0};
  engine::Quat BodyTarget{0, 0, 0, 0};
  engine::Quat UpperRightArmTarget{0, 0, 0, 0};
  engine::Quat LowerRightArmTarget{0, 0, 0, 0};
  engine::Quat UpperLeftArmTarget{0, 0, 0, 0};
  engine::Quat LowerLeftArmTarget{0, 0, 0, 0};
  engine::Quat UpperRightLegTarget{0, 0, 0, 0};
  engine::Quat LowerRightLegTarget{0, 0, 0, 0};
  engine::Quat UpperLeftLegTarget{0, 0, 0, 0};
  engine::Quat LowerLeftLegTarget{0, 0, 0, 0};
  bool editorDebugMode = false;

  /// Builds the five drive records from the strengths.
  void Initialize() override;
  void Dispose() override {}

  IInputHandler* CurrentInputHandler() const { return currentInputHandler.Get(); }
  /// Plain access: subscribes nothing.
  void SetCurrentInputHandler(BaseInputBehaviour* handler) { currentInputHandler = handler; }
  bool Balanced() const { return balanced; }
  bool IsGrounded() const { return isGrounded; }

  /// Ends all per-frame and per-step work.
  void Kill();
  void PlayerLanded();
  void ActivateRagdoll();

  // Handlers for the input source's notifications. The controller does not
  // subscribe them itself; an owner that wants punches and jumps does.
  /// A one-frame jump pulse.
  void CurrentInputHandlerOnOnJumpEvent();
  /// A one-frame right pulse now and a one-frame left pulse after the delay;
  /// firing again within the delay postpones the left pulse, never doubles it.
  void CurrentInputHandlerOnOnFireEvent();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Update() override;
  void FixedUpdate() override;

 private:
  void PunchFlags();
  void UpdateCenterOfMassMarker();
  void StepCycle(float dt);
  void ResetPoseStep();
  void GetUpAndJumpStep();
  engine::Routine PunchRecovery();
};

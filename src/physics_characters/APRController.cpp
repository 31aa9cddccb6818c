/*
 * Keeps the state flags and timers of a ragdoll character. Input handlers raise short pulses;
 * Update turns the fire pulses into punch flags and places the centre-of-mass marker, while
 * FixedUpdate advances the step cycle, carries out a requested pose reset and then reads the jump
 * pulse. Initialize must run before the drive records hold the tuned strengths.
 */
#include "physics_characters/APRController.h"

#include <limits>

#include "core/DelayManager.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"

THRONG_COMPONENT(APRController, APRController);

namespace {
constexpr float kFixedDriveOffSpring = 25;
constexpr double kPunchRecoverySeconds = 0.3;

// With no damping and no force limit, the spring value alone sets how strong a drive is.
JointDrive Drive(float spring) {
  JointDrive drive;  // all zero first
  drive.positionSpring = spring;
  drive.positionDamper = 0;
  drive.maximumForce = std::numeric_limits<float>::infinity();
  return drive;
}
}  // namespace

void APRController::Fields(engine::FieldVisitor& f) {
  f("RightHand", RightHand)("LeftHand", LeftHand)("COMP", COMP)("thisPlayerLayer", thisPlayerLayer);
  f("moveSpeed", moveSpeed)("turnSpeed", turnSpeed)("jumpForce", jumpForce)("rotationType", rotationType);
  f("autoGetUpWhenPossible", autoGetUpWhenPossible)("useStepPrediction", useStepPrediction);
  f("balanceHeight", balanceHeight)("balanceStrength", balanceStrength)("coreStrength", coreStrength);
  f("limbStrength", limbStrength)("StepDuration", StepDuration)("StepHeight", StepHeight);
  f("FeetMountForce", FeetMountForce)("reachSensitivity", reachSensitivity)("armReachStiffness", armReachStiffness);
  f("canBeKnockoutByImpact", canBeKnockoutByImpact)("requiredForceToBeKO", requiredForceToBeKO);
  f("canPunch", canPunch)("punchForce", punchForce)("_delayToPunchLeft", _delayToPunchLeft);
  f("ImpactForce", ImpactForce)("Impacts", Impacts)("Hits", Hits)("SoundSource", SoundSource);
  f("allowDebug", allowDebug);
  // Public run-time flags, stored but not shown.
  f("jumping", jumping)("isJumping", isJumping)("inAir", inAir)("punchingRight", punchingRight);
  f("punchingLeft", punchingLeft);
  f("editorDebugMode", editorDebugMode);
}

void APRController::Initialize() {
  // The strengths are copied, so a later change reaches the drives only when this runs again.
  BalanceOn = Drive(balanceStrength);
  PoseOn = Drive(limbStrength);
  CoreStiffness = Drive(coreStrength);
  ReachStiffness = Drive(armReachStiffness);
  DriveOff = Drive(kFixedDriveOffSpring);
}

void APRController::Kill() {
  _isKilled = true;
  SetEnabled(false);
}

void APRController::PlayerLanded() {
  // A landing counts only when airborne with both jump flags clear. The pose reset it requests is
  // left to FixedUpdate.
  if (!inAir || isJumping || jumping) return;
  inAir = false;
  ResetPose = true;
}

void APRController::ActivateRagdoll() {
  isRagdoll = true;
  balanced = false;
}

void APRController::CurrentInputHandlerOnOnJumpEvent() {
  _isJumpInputActive = true;
  // The delayed call may outlive this object, so it holds a Ref and tests it instead of using a
  // bare pointer.
  engine::Ref<APRController> self(this);
  DelayManager::Instance()->ExecuteInOneFrame([self] {
    if (self) self->_isJumpInputActive = false;
  });
}

void APRController::CurrentInputHandlerOnOnFireEvent() {
  DelayManager* delays = DelayManager::Instance();
  engine::Ref<APRController> self(this);
  _isFireRightInputActive = true;
  delays->ExecuteInOneFrame([self] {
    if (self) self->_isFireRightInputActive = false;
  });
  // Drops a left pulse that is still waiting: with a delay of 0.1, firing at 0 and again at 0.06
  // seconds gives one left pulse, at about 0.16.
  delays->StopExecuter(_delayToFireLeftHandle);
  _delayToFireLeftHandle = delays->ExecuteInTime(_delayToPunchLeft, [self] {
    if (!self) return;
    self->_isFireLeftInputActive = true;
    DelayManager::Instance()->ExecuteInOneFrame([self] {
      if (self) self->_isFireLeftInputActive = false;
    });
  });
}

void APRController::Update() {
  // In the air, or with canPunch off, the punch flags keep their last values.
  if (!inAir && canPunch) PunchFlags();
  if (balanced && useStepPrediction) UpdateCenterOfMassMarker();
  UpdateCenterOfMassMarker();
}

void APRController::PunchFlags() {
  if (!punchingRight && _isFireRightInputActive) {
    punchingRight = true;
  } else if (punchingRight && !_isFireRightInputActive) {
    punchingRight = false;
  }
  if (!punchingLeft && _isFireLeftInputActive) {
    punchingLeft = true;
  } else if (punchingLeft && !_isFireLeftInputActive) {
    punchingLeft = false;
    StartRoutine(PunchRecovery());
  }
}

engine::Routine APRController::PunchRecovery() { co_await engine::WaitForSeconds(kPunchRecoverySeconds); }

void APRController::UpdateCenterOfMassMarker() {
  if (COMP) COMP->SetPosition(CenterOfMassPoint);
}

void APRController::FixedUpdate() {
  StepCycle(engine::Time::FixedDeltaTime());
  // Runs before the jump step, so a reset requested by getting up is carried out in the next
  // physics step.
  ResetPoseStep();
  GetUpAndJumpStep();
}

void APRController::StepCycle(float dt) {
  if (inAir) return;
  // From rest only forward walking starts the cycle, on the right leg; walking backward merely
  // keeps it going.
  if (WalkForward && !StepLeft && !StepRight) StepRight = true;
  if (StepRight) {
    Step_R_timer += dt;
    // With a duration of 0.2 and steps of 0.03 seconds, the beat ends on the seventh step, at
    // 0.21. If walking has stopped, no other leg takes over.
    if (Step_R_timer > StepDuration) {
      Step_R_timer = 0;
      StepRight = false;
      if (WalkForward || WalkBackward) StepLeft = true;
    }
  }
  // Handled after the right leg, so a left beat begun just above already gains dt in this call,
  // while a right beat begun below waits for the next.
  if (StepLeft) {
    Step_L_timer += dt;
    if (Step_L_timer > StepDuration) {
      Step_L_timer = 0;
      StepLeft = false;
      if (WalkForward || WalkBackward) StepRight = true;
    }
  }
}

void APRController::ResetPoseStep() {
  // A request made during a jump stays pending until jumping is cleared.
  if (!ResetPose || jumping) return;
  MouseYAxisArms = 0;
  ResetPose = false;
}

void APRController::GetUpAndJumpStep() {
  // jumpAxisUsed holds the previous step's input, so a pulse spanning several physics steps acts
  // once. That one press either gets an unbalanced character up or starts a jump from the ground,
  // not both.
  if (_isJumpInputActive && !jumpAxisUsed) {
    if (!balanced) {
      balanced = true;
      ResetPose = true;
      isRagdoll = false;
    } else if (!inAir) {
      jumping = true;
    }
  }
  jumpAxisUsed = _isJumpInputActive;
}

#pragma once
// Plays an AnimatorController on an object: one state at a time, its clip
// posing the bones found by child path under this object. Playing a state or
// setting a parameter takes effect at the next animation step (step 7 of the
// frame); until then queries still see the old state. A trigger stays set until
// a transition consumes it; a bool stays as set (GetBool sees it at once).
// Speed scales clip time; at speed 0 the clip and its events stand still.
// Events call a method by name on this object's active behaviours, once per
// pass of the clip, as the clip time crosses them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

namespace engine {

class PoseCache;
class Transform;
struct TrackPose;

class Animator final : public Component {
 public:
  const AnimatorController& Controller() const { return controller_; }
  /// Starts over in the controller's default state, parameters at their defaults.
  void SetController(AnimatorController controller);

  /// Plays the state from its start, or leaves it playing if it is the current state.
  void Play(std::string_view state);
  /// Plays the state from `normalizedTime` (0 = start), restarting it if it is current.
  void Play(std::string_view state, float normalizedTime);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  float Speed() const { return speed_; }
  /// Negative speeds hold the clip like 0.
  void SetSpeed(float speed) { speed_ = speed; }

  /// Empty without a controller.
  const std::string& CurrentStateName() const;
  /// Seconds one pass of the current state takes at speed 1.
  float CurrentStateLength() const;
  /// Passes played in the current state: 0.5 is half-way through the first.
  float NormalizedTime() const;
  /// The current state's clip; empty without a state.
  const std::shared_ptr<const AnimationClip>& CurrentClip() const;
  bool HasState(std::string_view name) const { return controller_.FindState(name) >= 0; }

  void Fields(FieldVisitor& f) override {
    f("controller", controller_);
    f("speed", speed_);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  struct PlayRequest {
    int state;
    std::optional<float> normalizedTime;
  };

  /// An animation step of `deltaTime` seconds of game time comes in three
  /// parts: Advance moves the state and its clip time on and fetches the pose
  /// from the step's poses (false without a state); ApplyPose writes it to the
  /// bones, touching nothing but them, so animators that own their bones pose
  /// side by side; FireEvents calls the events the clip time crossed.
  bool Advance(float deltaTime, PoseCache& poses, const TrackPose*& pose);
  void ApplyPose(const TrackPose* pose);
  /// Whether another animator has posed one of these bones: then this one
  /// poses alone, in its turn.
  bool SharesBones() const { return sharesBones_; }
  bool EventsDue() const;
  void FireEvents();
  void Reset();
  void Enter(int state, float normalizedTime);
  bool TryTransition();
  template <class Visit>
  void VisitDueEvents(const Visit& visit) const;
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  const AnimatorState& State() const { return controller_.States()[static_cast<size_t>(state_)]; }

  AnimatorController controller_;
  float speed_ = 1;

  int state_ = -1;
  double time_ = 0;       // seconds of clip time in the current state, never wrapped
  double stepStart_ = 0;  // time_ before the current step advanced it
  std::optional<PlayRequest> pending_;
  std::vector<bool> values_;               // parameter values; set triggers are true
  std::vector<Ref<Transform>> bones_;      // per track of the current clip
  std::vector<bool> warnedStates_;         // a missing bone is reported once per state
  std::vector<std::string> unhandled_;     // events reported as having no receiver
  std::vector<const Transform*> claimed_;  // the bones as claimed from the system, never read through
  bool sharesBones_ = false;
};

}  // namespace engine

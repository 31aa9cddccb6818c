/*
 * Runs a controller's state machine for one object and writes the current clip's pose to its
 * bones. Play and the parameter setters only record what is wanted; Advance acts on it, first the
 * pending play, then at most one transition, and then moves the clock. ApplyPose and the event
 * methods work from what Advance leaves behind: the pose, and the step's time span from stepStart_
 * to time_. Enter binds the bones of each new state, so bones_ matches the tracks of the current
 * clip by index.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"

namespace engine {

THRONG_COMPONENT(Animator, Animator);

namespace {
// Lets CurrentStateName return a reference when there is no state.
const std::string kNoState;
constexpr double kSlack = 1e-6;  // float frame times should not push a pass past its end
}  // namespace

// Joins the system before Reset, because Reset may enter the default state and Enter makes a claim
// on that system.
void Animator::Awake() {
  GetGameObject().GetWorld().GetSystem<AnimatorSystem>().Add(*this);
  Reset();
}

void Animator::OnDestroy() {
  if (AnimatorSystem* system = GetGameObject().GetWorld().FindSystem<AnimatorSystem>()) {
    system->Release(*this);
    system->Remove(*this);
  }
}

void Animator::SetController(AnimatorController controller) {
  controller_ = std::move(controller);
  Reset();
}

// Without a controller state_ stays -1, which makes Advance return false and the queries give
// empty results. Otherwise values_ and warnedStates_ are sized to the controller's parameters and
// states before Enter, which indexes warnedStates_.
void Animator::Reset() {
  pending_.reset();
  values_.clear();
  warnedStates_.clear();
  bones_.clear();
  state_ = -1;
  time_ = 0;
  if (!controller_) return;
  for (const AnimatorParameter& parameter : controller_.Parameters()) values_.push_back(parameter.defaultValue);
  warnedStates_.assign(controller_.States().size(), false);
  Enter(controller_.DefaultState(), 0);
}

// Requests ----------------------------------------------------------------------

void Animator::Play(std::string_view state) {
  const int index = controller_.FindState(state);
  if (index < 0) {
    Log::Warning("Animator on \"" + GetGameObject().Name() + "\": no state \"" + std::string(state) + "\"");
    return;
  }
  // A later request replaces an earlier one. With no time given, a request for the state already
  // playing lets it run on; an explicit time restarts it, even at 0.
  pending_ = PlayRequest{index, std::nullopt};
}

void Animator::Play(std::string_view state, float normalizedTime) {
  Play(state);
  // An unknown name leaves an older request pending. The name check keeps this time from being
  // attached to that other state.
  if (pending_ && controller_.States()[static_cast<size_t>(pending_->state)].name == state) {
    pending_->normalizedTime = std::max(normalizedTime, 0.0f);
  }
}

// Gives the index into values_, or -1 with a warning when the name is unknown or the type differs,
// so SetBool on a trigger changes nothing.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  const int index = controller_.FindParameter(name);
  if (index < 0 || controller_.Parameters()[static_cast<size_t>(index)].type != type) {
    Log::Warning("Animator on \"" + GetGameObject().Name() + "\": no " +
                 (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter \"" + std::string(name) +
                 "\"");
    return -1;
  }
  return index;
}

// The trigger stays set until a transition that tests it is taken, or until it is reset.
void Animator::SetTrigger(std::string_view name) {
  if (const int index = Parameter(name, AnimatorParameterType::Trigger); index >= 0)
    values_[static_cast<size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int index = Parameter(name, AnimatorParameterType::Trigger); index >= 0)
    values_[static_cast<size_t>(index)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int index = Parameter(name, AnimatorParameterType::Bool); index >= 0)
    values_[static_cast<size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int index = Parameter(name, AnimatorParameterType::Bool);
  return index >= 0 && values_[static_cast<size_t>(index)];
}

// Queries -------------------------------------------------------------------------

const std::string& Animator::CurrentStateName() const { return state_ >= 0 ? State().name : kNoState; }

// Seconds at the state's own speed, leaving out speed_: a 1.2 s clip at state speed 2 gives 0.6.
float Animator::CurrentStateLength() const { return state_ >= 0 ? State().clip->Length() / State().speed : 0.0f; }

const std::shared_ptr<const AnimationClip>& Animator::CurrentClip() const {
  static const std::shared_ptr<const AnimationClip> kNoClip;
  return state_ >= 0 ? State().clip : kNoClip;
}

// Not wrapped: 1.5 means halfway through the second pass of a loop, and a state that does not loop
// also goes past 1.
float Animator::NormalizedTime() const {
  return state_ >= 0 ? static_cast<float>(time_ / State().clip->Length()) : 0.0f;
}

// Step ------------------------------------------------------------------------------

bool Animator::Advance(float deltaTime, PoseCache& poses, const TrackPose*& pose) {
  if (state_ < 0) return false;
  if (pending_) {
    const PlayRequest request = *pending_;
    pending_.reset();
    if (request.state != state_ || request.normalizedTime) Enter(request.state, request.normalizedTime.value_or(0.0f));
  }
  // Transitions are tested before the clock moves, so exit times see the time reached by the
  // previous step. stepStart_ is taken afterwards, so the event span begins at the entered state's
  // own start time.
  TryTransition();
  stepStart_ = time_;
  // A negative speed_ counts as 0, so playback stops instead of running backwards.
  time_ += static_cast<double>(deltaTime) * std::max(speed_, 0.0f) * State().speed;
  const AnimatorState& state = State();
  const AnimationClip& clip = *state.clip;
  const double length = clip.Length();
  // Only the sampling time is wrapped or held, while time_ keeps growing. With length 0.6 and
  // time_ 1.5, a loop samples at 0.3 and other states stay at 0.6.
  const float t = static_cast<float>(state.loop ? std::fmod(time_, length) : std::min(time_, length));
  pose = poses.At(clip, t).data();
  return true;
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  const AnimatorState& entered = State();
  time_ = static_cast<double>(normalizedTime) * entered.clip->Length();
  bones_.clear();
  for (const ClipTrack& track : entered.clip->Tracks()) {
    Transform* bone = track.bone.empty() ? &GetTransform() : GetTransform().Find(track.bone);
    if (!bone && !warnedStates_[static_cast<size_t>(state)]) {
      Log::Warning("Animator on \"" + GetGameObject().Name() + "\": state \"" + entered.name + "\" animates bone \"" +
                   track.bone + "\", which is not under the object");
    }
    // A missing bone still gets an entry, or the later tracks would drive the wrong bones.
    bones_.emplace_back(bone);
  }
  // Set after the loop, so the first entry reports every missing bone and later entries stay
  // silent until Reset.
  warnedStates_[static_cast<size_t>(state)] = true;
  if (AnimatorSystem* system = GetGameObject().GetWorld().FindSystem<AnimatorSystem>()) system->Claim(*this);
}

// The first transition in controller order that passes every test wins. One without conditions
// passes on its exit time alone, or at once if it has none.
bool Animator::TryTransition() {
  for (const AnimatorTransition& transition : controller_.Transitions()) {
    if (transition.from != AnimatorTransition::kAnyState && transition.from != state_) continue;
    if (transition.from == AnimatorTransition::kAnyState && transition.to == state_ && !transition.canTransitionToSelf)
      continue;
    if (transition.exitTime && NormalizedTime() + kSlack < *transition.exitTime) continue;
    const bool met = std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [this](const AnimatorCondition& c) { return values_[static_cast<size_t>(c.parameter)] == c.equals; });
    if (!met) continue;
    // Only triggers tested by the transition taken are used up; bools and other triggers keep
    // their values.
    for (const AnimatorCondition& condition : transition.conditions) {
      if (controller_.Parameters()[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
        values_[static_cast<size_t>(condition.parameter)] = false;
      }
    }
    Enter(transition.to, 0);
    return true;
  }
  return false;
}

// The pose must hold one entry per track of the current state's clip, in track order.
void Animator::ApplyPose(const TrackPose* pose) {
  const auto& tracks = State().clip->Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    Transform* bone = bones_[i].Get();
    if (!bone) continue;
    switch (tracks[i].property) {
      case ClipProperty::Position:
        bone->SetLocalPosition(pose[i].value);
        break;
      case ClipProperty::Rotation:
        bone->SetLocalRotation(pose[i].rotation);
        break;
      case ClipProperty::Scale:
        bone->SetLocalScale(pose[i].value);
        break;
    }
  }
}

// Each event is due once for every pass whose time span [from, to) of this step contains it.
template <class Visit>
void Animator::VisitDueEvents(const Visit& visit) const {
  const double from = stepStart_;
  const double to = time_;
  if (to <= from) return;
  const AnimatorState& state = State();
  const auto& events = state.clip->Events();
  if (events.empty()) return;
  const double length = state.clip->Length();
  // For a loop of length 0.6 stepping from 0.5 to 1.3, passes 0 to 2 are tried. An event at 0.3
  // falls at 0.3, 0.9 and 1.5, so only the one at 0.9 is due.
  const double lastPass = state.loop ? std::floor(to / length) : 0.0;
  for (double pass = state.loop ? std::floor(from / length) : 0.0; pass <= lastPass; ++pass) {
    for (const AnimationEvent& event : events) {
      const double at = pass * length + event.time;
      // The end is excluded, so an event exactly on a step's end waits for the next step instead
      // of firing twice.
      if (at >= from && at < to && !visit(event)) return;
    }
  }
}

// Stops at the first due event, without collecting names.
bool Animator::EventsDue() const {
  bool due = false;
  VisitDueEvents([&](const AnimationEvent&) {
    due = true;
    return false;
  });
  return due;
}

void Animator::FireEvents() {
  // Names are copied before anything is sent, because a receiver may change the controller or
  // destroy this animator during the loop.
  std::vector<std::string> due;
  VisitDueEvents([&](const AnimationEvent& event) {
    due.push_back(event.function);
    return true;
  });
  const ObjectId self = Id();
  for (const std::string& function : due) {
    const bool handled = GetGameObject().SendMessage(function);
    // A receiver may have destroyed or switched off this animator.
    if (!ObjectRegistry::Resolve(self) || !IsActiveAndEnabled()) return;
    // unhandled_ survives Reset, so each name is reported once per animator.
    if (!handled && std::find(unhandled_.begin(), unhandled_.end(), function) == unhandled_.end()) {
      unhandled_.push_back(function);
      Log::Warning("Animator on \"" + GetGameObject().Name() + "\": no behaviour handles the event \"" + function +
                   "\"");
    }
  }
}

}  // namespace engine

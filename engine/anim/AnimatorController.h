#pragma once
// The state machine an Animator plays, read from a file under assets/anim/:
//   { "parameters": [ { "name": "Idle", "type": "trigger" },
//                     { "name": "On", "type": "bool", "default": false } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "anim/clips/idle.json", "loop": true, "speed": 1 },
//                 { "name": "Wave", "clip": { ...a clip written inline... }, "loop": false } ],
//     "transitions": [ { "from": "*", "to": "Idle", "conditions": [ { "parameter": "Idle" } ] },
//                      { "from": "Off", "to": "On", "conditions": [ { "parameter": "On", "equals": true } ] },
//                      { "from": "Wave", "to": "Idle", "exitTime": 1 } ] }
// "from": "*" is any state; such a transition may restart its own destination
// unless "canTransitionToSelf" is false. A trigger condition names the trigger;
// a bool condition also gives "equals". "exitTime" is a normalized time of the
// source state that must have been reached. The first matching transition in
// file order is taken. Every problem throws LoadError naming the file and field.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultValue = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  bool loop = true;
  float speed = 1;  // above 0
};

struct AnimatorCondition {
  int parameter;
  bool equals = true;  // triggers: set
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
  bool canTransitionToSelf = true;
};

/// An asset handle: cheap to copy, shares the loaded data.
class AnimatorController {
 public:
  AnimatorController() = default;
  /// Reads a controller (and the clips it names) once per world; throws LoadError.
  static AnimatorController Load(const std::string& assetPath);
  /// The same from text; `file` names it in errors.
  static AnimatorController Parse(std::string_view text, const std::string& file);

  const std::string& Path() const { return path_; }
  explicit operator bool() const { return static_cast<bool>(data_); }

  const std::vector<AnimatorState>& States() const { return data_->states; }
  const std::vector<AnimatorParameter>& Parameters() const { return data_->parameters; }
  const std::vector<AnimatorTransition>& Transitions() const { return data_->transitions; }
  int DefaultState() const { return data_->defaultState; }
  /// Index by name, or -1.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  struct Data {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
  };
  static std::shared_ptr<const Data> Read(const AnimationJson& reader, const nlohmann::json& json);

  std::string path_;
  std::shared_ptr<const Data> data_;
};

}  // namespace engine

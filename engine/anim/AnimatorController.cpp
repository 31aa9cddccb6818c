/*
 * Turns controller JSON into the immutable data that copies of an AnimatorController share. Load
 * goes through the asset cache to Parse, Parse hands the document to Read, and Read builds
 * parameters first, then states, then transitions. That order matters, because conditions and
 * transitions name parameters and states that are turned into indices into the lists already
 * built. A problem found on the way throws out of Read, so a controller is complete or does not
 * come into being at all.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationJson.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {
// Linear scan that returns the first match, or -1 when there is none. Callers use it to resolve
// names and, before adding an item, to detect a duplicate.
template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// An object is a clip written inline and is parsed in place, with `path` locating it in this file.
// Anything else must be a string, taken as the asset path of a clip file.
std::shared_ptr<const AnimationClip> ReadClip(const AnimationJson& reader, const AnimationJson::Json& value,
                                              const std::string& path) {
  if (value.is_object()) return AnimationClip::FromJson(reader, value, path);
  const std::string clipPath = reader.String(value, path);
  try {
    return AnimationClip::Load(clipPath);
  } catch (const LoadError& error) {
    // A clip file that is missing or unsafe is this file's fault; one that is malformed names itself.
    if (error.File() == clipPath && error.JsonPath().empty())
      reader.Fail(path, "clip \"" + clipPath + "\": " + error.Reason());
    // Rethrows unchanged, so an error inside the clip file keeps that file's name and the field it
    // points at.
    throw;
  }
}
}  // namespace

// A default-constructed handle has no data and finds nothing, so this is callable on an empty
// controller, unlike States(), which dereferences the data.
int AnimatorController::FindState(std::string_view name) const { return data_ ? IndexOf(data_->states, name) : -1; }
int AnimatorController::FindParameter(std::string_view name) const {
  return data_ ? IndexOf(data_->parameters, name) : -1;
}

// Relies on reader.Fail throwing: the lines after a failed check use the value as good, such as
// the parameter index of a condition.
std::shared_ptr<const AnimatorController::Data> AnimatorController::Read(const AnimationJson& reader,
                                                                         const AnimationJson::Json& json) {
  reader.Object(json, "", {"parameters", "defaultState", "states", "transitions"});
  auto data = std::make_shared<Data>();

  if (json.contains("parameters")) {
    const auto& parameters = reader.Array(json["parameters"], "/parameters");
    for (size_t i = 0; i < parameters.size(); ++i) {
      const std::string at = "/parameters/" + std::to_string(i);
      reader.Object(parameters[i], at, {"name", "type", "default"});
      AnimatorParameter parameter;
      parameter.name = reader.String(reader.Member(parameters[i], "name", at), at + "/name");
      if (parameter.name.empty()) reader.Fail(at + "/name", "empty name");
      // Compared with the parameters read so far, before this one is added. Names must be unique
      // because lookup stops at the first match, which would leave a second one unreachable.
      if (IndexOf(data->parameters, parameter.name) >= 0)
        reader.Fail(at + "/name", "duplicate parameter \"" + parameter.name + "\"");
      const std::string type = reader.String(reader.Member(parameters[i], "type", at), at + "/type");
      if (type != "trigger" && type != "bool") reader.Fail(at + "/type", "expected \"trigger\" or \"bool\"");
      // Only the two accepted words get this far, so whatever is not "bool" is a trigger.
      parameter.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
      if (parameters[i].contains("default")) {
        // The key alone is refused on a trigger, even with the value false.
        if (parameter.type == AnimatorParameterType::Trigger) reader.Fail(at + "/default", "triggers start unset");
        parameter.defaultValue = reader.Bool(parameters[i]["default"], at + "/default");
      }
      data->parameters.push_back(std::move(parameter));
    }
  }

  const auto& states = reader.Array(reader.Member(json, "states", ""), "/states");
  // The default state is index 0 unless the file names another, so index 0 has to exist.
  if (states.empty()) reader.Fail("/states", "needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string at = "/states/" + std::to_string(i);
    reader.Object(states[i], at, {"name", "clip", "loop", "speed"});
    AnimatorState state;
    state.name = reader.String(reader.Member(states[i], "name", at), at + "/name");
    if (state.name.empty()) reader.Fail(at + "/name", "empty name");
    if (IndexOf(data->states, state.name) >= 0) reader.Fail(at + "/name", "duplicate state \"" + state.name + "\"");
    state.clip = ReadClip(reader, reader.Member(states[i], "clip", at), at + "/clip");
    if (states[i].contains("loop")) state.loop = reader.Bool(states[i]["loop"], at + "/loop");
    if (states[i].contains("speed")) {
      state.speed = reader.Number(states[i]["speed"], at + "/speed");
      if (state.speed <= 0) reader.Fail(at + "/speed", "must be above 0");
    }
    data->states.push_back(std::move(state));
  }

  if (json.contains("defaultState")) {
    const std::string name = reader.String(json["defaultState"], "/defaultState");
    // Resolved only after all states are read, so the default may be any of them, wherever it
    // stands in the list. Without the key the first state is the default.
    data->defaultState = IndexOf(data->states, name);
    if (data->defaultState < 0) reader.Fail("/defaultState", "no state \"" + name + "\"");
  }

  if (json.contains("transitions")) {
    const auto& transitions = reader.Array(json["transitions"], "/transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
      const std::string at = "/transitions/" + std::to_string(i);
      const auto& entry = transitions[i];
      reader.Object(entry, at, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
      AnimatorTransition transition;
      const std::string from = reader.String(reader.Member(entry, "from", at), at + "/from");
      if (from != "*") {
        // The -1 for an unknown name equals kAnyState, so it must be rejected here; otherwise a
        // misspelled source would turn into a transition from any state. "*" skips the lookup and
        // keeps kAnyState.
        transition.from = IndexOf(data->states, from);
        if (transition.from < 0) reader.Fail(at + "/from", "no state \"" + from + "\"");
      }
      const std::string to = reader.String(reader.Member(entry, "to", at), at + "/to");
      transition.to = IndexOf(data->states, to);
      if (transition.to < 0) reader.Fail(at + "/to", "no state \"" + to + "\"");
      if (entry.contains("exitTime")) {
        transition.exitTime = reader.Number(entry["exitTime"], at + "/exitTime");
        // There is no upper limit, since normalized time counts passes: 2.5 means half-way through
        // the third pass.
        if (*transition.exitTime < 0) reader.Fail(at + "/exitTime", "must be 0 or above");
      }
      if (entry.contains("canTransitionToSelf")) {
        transition.canTransitionToSelf = reader.Bool(entry["canTransitionToSelf"], at + "/canTransitionToSelf");
      }
      if (entry.contains("conditions")) {
        const auto& conditions = reader.Array(entry["conditions"], at + "/conditions");
        for (size_t c = 0; c < conditions.size(); ++c) {
          const std::string cat = at + "/conditions/" + std::to_string(c);
          reader.Object(conditions[c], cat, {"parameter", "equals"});
          const std::string name = reader.String(reader.Member(conditions[c], "parameter", cat), cat + "/parameter");
          // `equals` stays true here, which for a trigger means that it is set.
          AnimatorCondition condition{IndexOf(data->parameters, name)};
          if (condition.parameter < 0) reader.Fail(cat + "/parameter", "no parameter \"" + name + "\"");
          const bool isBool =
              data->parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Bool;
          // Fails when exactly one side holds: a bool without "equals" (true != false) or a
          // trigger with it (false != true).
          if (isBool != conditions[c].contains("equals")) {
            reader.Fail(cat, isBool ? "a bool condition needs \"equals\"" : "a trigger condition takes no \"equals\"");
          }
          if (isBool) condition.equals = reader.Bool(conditions[c]["equals"], cat + "/equals");
          transition.conditions.push_back(condition);
        }
      }
      // Tests whether an exit time is present, not its value, so "exitTime": 0 without conditions
      // is accepted.
      if (transition.conditions.empty() && !transition.exitTime) {
        reader.Fail(at, "a transition needs conditions or an exit time");
      }
      // Keeps file order, which decides between transitions that match at the same time.
      data->transitions.push_back(std::move(transition));
    }
  }
  return data;
}

// Does not use the controller cache: each call reads the text again and makes its own data.
AnimatorController AnimatorController::Parse(std::string_view text, const std::string& file) {
  const AnimationJson reader(file);
  AnimatorController controller;
  controller.path_ = file;
  controller.data_ = Read(reader, reader.Parse(text));
  return controller;
}

// The cache key is the resolved path, while errors name the asset path as the caller gave it.
AnimatorController AnimatorController::Load(const std::string& assetPath) {
  return AssetCache<AnimatorController>::Get(Assets::Resolve(assetPath).string(),
                                             [&assetPath] { return Parse(Assets::ReadText(assetPath), assetPath); });
}

}  // namespace engine

/*
 * Checks animator controllers at three levels: broken JSON, the shipped files, and playback in a
 * world. Broken text must raise a LoadError that carries the file, the path of the field and a
 * reason. The shipped files are compared with a table of the states, parameters and bones expected
 * of them. Then an Animator is given a controller, either from code or by a scene file, and is
 * driven by a bool and stepped time until the animated child has moved.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLoader.h"
#include "support/WorldFixture.h"

namespace {

using engine::AnimatorController;

class AnimatorControllerTest : public testing_support::WorldFixture {};

TEST_F(AnimatorControllerTest, BadDataNamesTheFileAndTheField) {
  // A valid piece without its outer braces. The cases that use it add the braces and one faulty
  // part, so the error can only come from that part.
  const std::string states = R"("states": [{"name": "A", "clip": {"length": 1}}])";
  // The path is empty when the text is not JSON at all, since there is no field to point to.
  // Indices count from 0: keys at 0.5 and then 0.2 are reported at keys/1/0, the time of the
  // second key.
  struct Case {
    std::string text;
    std::string jsonPath;
    std::string reason;  // part of it
  } cases[] = {
      {"{", "", "not valid JSON"},
      {"{}", "/states", "missing"},
      {R"({"states": [{"name": "A", "clip": {"length": 1}, "lop": true}]})", "/states/0/lop", "unknown field"},
      {R"({"states": [{"name": "A", "clip": {"length": 0}}]})", "/states/0/clip/length", "above 0"},
      {R"({"states": [{"name": "A", "speed": -1, "clip": {"length": 1}}]})", "/states/0/speed", "above 0"},
      {R"({"states": [{"name": "A", "clip": {"length": 1}}, {"name": "A", "clip": {"length": 1}}]})", "/states/1/name",
       "duplicate"},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [{"bone": "b", "property": "rotation",
          "keys": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}]}}]})",
       "/states/0/clip/tracks/0/keys/1/0", "increase"},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [{"bone": "b", "property": "colour",
          "keys": [[0, [0, 0, 0]]]}]}}]})",
       "/states/0/clip/tracks/0/property", "colour"},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "function": "F"}]}}]})",
       "/states/0/clip/events/0/time", "outside"},
      {R"({"states": [{"name": "A", "clip": "anim/clips/none.json"}]})", "/states/0/clip", "no such asset file"},
      {R"({"states": [{"name": "A", "clip": "../secret.json"}]})", "/states/0/clip", "may not leave"},
      {"{" + states + R"(, "defaultState": "B"})", "/defaultState", "no state \"B\""},
      {"{" + states + R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})", "/transitions/0/to",
       "no state"},
      {"{" + states + R"(, "transitions": [{"from": "A", "to": "A"}]})", "/transitions/0",
       "conditions or an exit time"},
      {"{" + states + R"(, "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "P"}]}]})",
       "/transitions/0/conditions/0/parameter", "no parameter"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], )" + states +
           R"(, "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "T", "equals": true}]}]})",
       "/transitions/0/conditions/0", "takes no"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], )" + states +
           R"(, "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "B"}]}]})",
       "/transitions/0/conditions/0", "needs"},
      {R"({"parameters": [{"name": "B", "type": "float"}], )" + states + "}", "/parameters/0/type", "expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      AnimatorController::Parse(c.text, "anim/broken.json");
      // Reached only if Parse did not throw. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << "no error";
    } catch (const engine::LoadError& error) {
      EXPECT_EQ(error.File(), "anim/broken.json");
      EXPECT_EQ(error.JsonPath(), c.jsonPath);
      // The file and the path must match exactly, but only a part of the reason is compared, so
      // its wording can change around that part.
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
    }
  }
}

// The bones of a character, by path under its root (see assets/anim/README.md).
const std::set<std::string> kCharacterBones = {
    "hipsJ",
    "hipsJ/spine2J",
    "hipsJ/spine2J/headJ",
    "hipsJ/spine2J/leftArmJ",
    "hipsJ/spine2J/leftArmJ/leftForeArmJ",
    "hipsJ/spine2J/leftArmJ/leftForeArmJ/leftHandJ",
    "hipsJ/spine2J/rightArmJ",
    "hipsJ/spine2J/rightArmJ/rightForeArmJ",
    "hipsJ/spine2J/rightArmJ/rightForeArmJ/rightHandJ",
    "hipsJ/leftUpLegJ",
    "hipsJ/leftUpLegJ/leftLegJ",
    "hipsJ/leftUpLegJ/leftLegJ/leftToeFootJ",
    "hipsJ/rightUpLegJ",
    "hipsJ/rightUpLegJ/rightLegJ",
    "hipsJ/rightUpLegJ/rightLegJ/rightToeFootJ",
};

class ShippedControllersTest : public testing_support::WorldFixture {};

// The table lists the least a file must offer: further states and parameters are allowed. The
// checks on bones and blows, however, run over every state in the file, so an added state has to
// keep to them as well.
TEST_F(ShippedControllersTest, OfferTheStatesParametersAndBlowsTheGameUses) {
  struct Expected {
    const char* file;
    std::vector<std::string> states;
    std::vector<std::string> parameters;
    std::set<std::string> bones;  // empty: the level object's documented children
  } expected[] = {
      {"anim/character.json",
       {"Idle", "Run", "Run1", "Run2", "Punch", "Sword1", "Sword2", "Rejected"},
       {"Idle"},
       kCharacterBones},
      {"anim/enemy.json",
       {"Patrol", "IdleStay", "IdleRotate", "Run", "Attack", "FinalDance"},
       {"Run"},
       kCharacterBones},
      {"anim/trap_spikes.json", {"Off", "On"}, {"On"}, {"hazard"}},
      {"anim/trap_voltage.json", {"Off", "On"}, {"On"}, {"hazard"}},
      {"anim/trap_cage.json", {"Off", "On"}, {"On"}, {"hazard"}},
      {"anim/door.json", {"Closed", "On"}, {"On"}, {"leaf"}},
      {"anim/bank_door.json", {"Closed", "Open"}, {"Open"}, {"leftGate", "rightGate"}},
      {"anim/hover.json", {"Idle"}, {}, {"model"}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.file);
    const AnimatorController controller = AnimatorController::Load(e.file);
    // A name that is not found gives a negative index.
    for (const std::string& state : e.states) EXPECT_GE(controller.FindState(state), 0) << state;
    for (const std::string& parameter : e.parameters) EXPECT_GE(controller.FindParameter(parameter), 0) << parameter;
    for (const engine::AnimatorState& state : controller.States()) {
      // Every track must move a known bone, but a bone needs no track. A misspelt path in a clip
      // is caught here.
      for (const engine::ClipTrack& track : state.clip->Tracks()) EXPECT_TRUE(e.bones.count(track.bone)) << track.bone;
      int blows = 0;
      // Each comparison adds 0 or 1. Either function name counts, so this finds how many blows a
      // clip strikes, not whom they hit.
      for (const engine::AnimationEvent& event : state.clip->Events())
        blows += event.function == "HitEnemy" || event.function == "HitPlayer";
      // Attack counts as a striking state only in the enemy's file, so the name alone does not
      // decide it.
      const bool attack = state.name == "Punch" || state.name == "Sword1" || state.name == "Sword2" ||
                          (state.name == "Attack" && std::string(e.file) == "anim/enemy.json");
      // Exactly one blow per striking clip: with none the attack would do nothing, with two it
      // would land twice. Other states must have none.
      EXPECT_EQ(blows, attack ? 1 : 0) << state.name;
    }
  }
  // The count above accepts either function, so the enemy's attack is pinned to HitPlayer here.
  const AnimatorController enemy = AnimatorController::Load("anim/enemy.json");
  EXPECT_EQ(enemy.States()[static_cast<size_t>(enemy.FindState("Attack"))].clip->Events().front().function,
            "HitPlayer");
}

TEST_F(ShippedControllersTest, TrapFollowsItsBoolAndDoorOpensOnceSet) {
  engine::GameObject* trap = Create("trap");
  // The child has to be called "hazard", because clips find what they move by its path under the
  // object that holds the Animator.
  engine::Transform& hazard = Create("hazard", &trap->GetTransform())->GetTransform();
  auto* animator = trap->AddComponent<engine::Animator>();
  animator->SetController(AnimatorController::Load("anim/trap_spikes.json"));
  // With the bool not yet set, the trap has a second to come to rest in its retracted pose.
  StepSeconds(1);
  EXPECT_LT(hazard.LocalPosition().y, -0.5f);  // retracted
  animator->SetBool("On", true);
  StepSeconds(1);
  EXPECT_EQ(animator->CurrentStateName(), "On");
  // The state name alone would not show that the clip moved anything, so the child's height is
  // checked too.
  EXPECT_NEAR(hazard.LocalPosition().y, 0.0f, 1e-4f);

  // A scene file names its controller as an asset path.
  const char* text = R"({"name": "door", "components": [{"type": "Animator", "controller": "anim/door.json"}],
                         "children": [{"name": "leaf"}]})";
  engine::GameObject* door = World().Instantiate(*engine::TemplateLoader::ParseTemplate(World(), text, "door.json"));
  auto* doorAnimator = door->GetComponent<engine::Animator>();
  ASSERT_NE(doorAnimator, nullptr);
  doorAnimator->SetBool("On", true);
  StepSeconds(1);
  // The leaf ends turned by 90 degrees about y, which also shows that the controller named in the
  // template was loaded and is playing.
  EXPECT_NEAR(door->GetTransform().Find("leaf")->LocalEulerAngles().y, 90.0f, 0.01f);
}

// The controller file does not exist, but the error must point to the scene that names it: the
// file is level.json and the path leads to the first component's controller field.
TEST_F(ShippedControllersTest, SceneFieldErrorsNameTheSceneAndTheControllerFile) {
  const char* missing = R"({"name": "x", "components": [{"type": "Animator", "controller": "anim/none.json"}]})";
  try {
    engine::TemplateLoader::ParseTemplate(World(), missing, "level.json");
    ADD_FAILURE() << "no error";
  } catch (const engine::LoadError& error) {
    EXPECT_EQ(error.File(), "level.json");
    EXPECT_EQ(error.JsonPath(), "/components/0/controller");
  }
}

}  // namespace

/*
 * Loads small JSON texts through ParseTemplate, ParseScene and the template library, then checks
 * the objects that come out or the exact wording of the refusal. Probe supplies the fields that
 * the JSON fills in. The fixture points the asset root at a folder of its own, where WriteAsset
 * puts the templates that a text refers to by relative path. Failing texts mostly go through
 * ErrorOf, which turns a LoadError into a string to compare. The later tests push the limits on
 * depth, file size and object count, and check that a failed load leaves no objects behind.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Fields.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/TemplateLoader.h"
#include "support/WorldFixture.h"

namespace {

enum class Mood { calm = 0, angry = 1 };

// Its defaults differ from the values the first test writes, such as count 3 against 7, so a field
// the loader skipped would show.
class Probe : public engine::Behaviour {
 public:
  int count = 3;
  float speed = 1.5f;
  bool flag = false;
  Mood mood = Mood::calm;
  std::string text = "x";
  engine::Vec3 offset{0, 0, 0};
  engine::Color tint;
  engine::Ref<engine::Transform> target;
  std::vector<engine::Ref<Probe>> others;
  engine::Prefab spawn;
  // Missing from Fields, so loading has no way to set it and it must still be 11 afterwards.
  int notAuthored = 11;

  // The names given here are the keys accepted in a component's JSON and the last part of an error
  // path, as in /components/0/count. A key not listed, such as "colour", is refused as an unknown
  // field.
  void Fields(engine::FieldVisitor& f) override {
    f("count", count)("speed", speed)("flag", flag)("mood", mood)("text", text)("offset", offset)("tint", tint);
    f("target", target)("others", others)("spawn", spawn);
  }
};
THRONG_COMPONENT(Probe, Probe);

class TemplateLoaderTest : public testing_support::WorldFixture {
 protected:
  // The asset root is static and outlives the fixture, so the destructor has to put the real
  // folder back for tests that run later.
  TemplateLoaderTest() {
    assets_ = DataDir() / "assets";
    std::filesystem::create_directories(assets_);
    engine::Assets::SetRoot(assets_);
  }
  ~TemplateLoaderTest() override { engine::Assets::SetRoot(THRONG_ASSETS_DIR); }
  // Parent folders come first because ofstream does not create them. The temporary stream closes
  // at the end of its statement, so the file is complete before a loader opens it.
  void WriteAsset(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((assets_ / path).parent_path());
    std::ofstream(assets_ / path) << text;
  }
  // A text that loads gives "no error"; an exception other than LoadError escapes and fails the
  // test. Faults in the text itself are reported under level.json, those inside a template it
  // pulls in under that template's own path.
  std::string ErrorOf(const std::string& text) {
    try {
      engine::TemplateLoader::ParseTemplate(World(), text, "level.json");
    } catch (const engine::LoadError& error) {
      return error.what();
    }
    return "no error";
  }
  std::filesystem::path assets_;
};

TEST_F(TemplateLoaderTest, ReadsFieldsReferencesAndHierarchy) {
  // The root refers to "@hips" and "@body" before either appears in the text, so references can't
  // be settled until the children have been read.
  engine::GameObject* root = engine::TemplateLoader::ParseTemplate(World(), R"({
    "id": "root", "name": "Crew", "tag": "Finish", "layer": 10, "position": [1, 2, 3],
    "components": [{"type": "Probe", "count": 7, "speed": 2, "flag": true, "mood": 1, "text": "hi",
                    "offset": [0, 1, 0], "tint": "#ff000080", "target": "@hips", "others": ["@root", "@body"]}],
    "children": [{"id": "body", "name": "Body", "components": [{"type": "Probe", "enabled": false}],
                  "children": [{"id": "hips", "name": "Hips", "active": false}]}]
  })",
                                                                   "crew.json");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->IsLive());
  EXPECT_EQ(root->Name(), "Crew");
  EXPECT_EQ(root->Tag(), "Finish");
  EXPECT_EQ(root->Layer(), 10);
  auto* probe = root->GetComponent<Probe>();
  EXPECT_EQ(probe->count, 7);
  EXPECT_EQ(probe->speed, 2.0f);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->mood, Mood::angry);
  EXPECT_EQ(probe->text, "hi");
  EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6f);
  engine::Transform* hips = root->GetTransform().Find("Body/Hips");
  EXPECT_EQ(probe->target.Get(), hips);
  ASSERT_EQ(probe->others.size(), 2u);
  // The field's type decides what an id yields: "@hips" gave a Transform for target, while "@body"
  // gives the Probe on that object.
  EXPECT_EQ(probe->others[1].Get(), root->GetTransform().Find("Body")->GetGameObject().GetComponent<Probe>());
  EXPECT_EQ(probe->notAuthored, 11);

  engine::GameObject* live = World().Instantiate(*root);
  EXPECT_TRUE(live->IsLive());
  EXPECT_FALSE(live->GetTransform().Find("Body")->GetGameObject().GetComponent<Probe>()->Enabled());
  EXPECT_FALSE(live->GetTransform().Find("Body/Hips")->GetGameObject().ActiveInHierarchy());
  // The copy's reference must lead to its own Hips, not back to the one in the template.
  EXPECT_EQ(live->GetComponent<Probe>()->target.Get(), live->GetTransform().Find("Body/Hips"));
}

TEST_F(TemplateLoaderTest, NestedTemplatesTakeOverrides) {
  WriteAsset("prefabs/coin.json", R"({"name": "Coin", "components": [{"type": "Probe", "count": 5}],
                                     "children": [{"name": "Shine", "components": [{"type": "Probe"}]}]})");
  // Override keys are paths below the template's root, with "" for the root itself. Shine's "@b"
  // names an object of the surrounding scene, and one that comes later in it.
  std::vector<engine::GameObject*> roots = engine::TemplateLoader::ParseScene(World(), R"({"objects": [
    {"id": "a", "template": "prefabs/coin.json", "position": [4, 0, 0],
     "overrides": {"": {"Probe": {"count": 9}}, "Shine": {"Probe": {"text": "shiny", "target": "@b"}}}},
    {"id": "b", "name": "Holder", "components": [{"type": "Probe", "spawn": "prefabs/coin.json"}]}
  ]})",
                                                                              "scene.json");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->Name(), "Coin");
  EXPECT_EQ(roots[0]->GetTransform().LocalPosition(), (engine::Vec3{4, 0, 0}));
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->count, 9);
  auto* shine = roots[0]->GetTransform().Find("Shine")->GetGameObject().GetComponent<Probe>();
  EXPECT_EQ(shine->text, "shiny");
  EXPECT_EQ(shine->target.Get(), &roots[1]->GetTransform());
  // The stored template itself is untouched by the overrides.
  engine::GameObject& stored = World().GetSystem<engine::TemplateLibrary>().Get("prefabs/coin.json");
  EXPECT_EQ(stored.GetComponent<Probe>()->count, 5);
  // Compared by address: the prefab field refers to the library's stored template, not to a copy.
  EXPECT_EQ(roots[1]->GetComponent<Probe>()->spawn.Get(), &stored);
}

TEST_F(TemplateLoaderTest, ErrorsNameTheFileThePathAndTheReason) {
  WriteAsset("prefabs/self.json", R"({"template": "prefabs/self.json"})");
  struct Case {
    const char* text;
    // Start of the expected text. Among the numbers, 3000000000 is whole but above the int maximum
    // of 2147483647, and 1e300 fits a double but not a float.
    const char* message;
  } cases[] = {
      {"", "level.json: /: not valid JSON"},
      {"[1]", "level.json: /: expected an object, found an array"},
      {R"({"components": [{"type": "Nope"}]})", "level.json: /components/0/type: unknown component type \"Nope\""},
      {R"({"components": [{"type": "Probe", "count": "x"}]})",
       "level.json: /components/0/count: expected a whole number, found a string"},
      {R"({"components": [{"type": "Probe", "count": 3000000000}]})",
       "level.json: /components/0/count: number out of range"},
      {R"({"components": [{"type": "Probe", "speed": 1e300}]})",
       "level.json: /components/0/speed: number out of range"},
      {R"({"components": [{"type": "Probe", "colour": 1}]})",
       "level.json: /components/0/colour: unknown field of Probe"},
      {R"({"components": [{"type": "Probe", "target": "@ghost"}]})",
       "level.json: /components/0/target: no object with id \"ghost\""},
      {R"({"id": "a", "components": [{"type": "Probe", "others": ["@a", 3]}]})",
       "level.json: /components/0/others/1: expected a string, found a number"},
      {R"({"layer": 40})", "level.json: /layer: number out of range"},
      {R"({"position": [1, 2]})", "level.json: /position: expected an array of 3 numbers"},
      {R"({"template": "../secrets.json"})", "level.json: /template: asset paths may not leave the assets folder"},
      {R"({"template": "/etc/passwd"})", "level.json: /template: asset paths must be relative to the assets folder"},
      {R"({"template": "prefabs/missing.json"})", "level.json: /template: no such asset file"},
      {R"({"template": "prefabs/self.json"})", "prefabs/self.json: /template: the template contains itself"},
      {R"({"components": [{"type": "Probe", "spawn": "prefabs/missing.json"}]})",
       "level.json: /components/0/spawn: asset \"prefabs/missing.json\": no such asset file"},
      {R"({"wheels": 4})", "level.json: /wheels: unknown key"},
  };
  // Only as much of the error as the expected message is long gets compared, so details after "not
  // valid JSON" are free to vary.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text).substr(0, std::string(c.message).size()), c.message) << c.text;
}

TEST_F(TemplateLoaderTest, AFailedLoadLeavesNothingBehind) {
  const size_t before = World().Objects().size();
  // The first object and its child are valid; the fault sits in the second, so the load fails with
  // good objects already read.
  EXPECT_THROW(engine::TemplateLoader::ParseScene(World(), R"({"objects": [
      {"name": "fine", "children": [{"name": "also fine"}]},
      {"components": [{"type": "Probe", "count": false}]}]})",
                                                  "scene.json"),
               engine::LoadError);
  EXPECT_EQ(World().Objects().size(), before);
  Step();
  EXPECT_EQ(World().FindObjectOfType<Probe>(), nullptr);
}

TEST_F(TemplateLoaderTest, DeepNestingIsRefused) {
  // Each level adds an object and an array, so 100 levels nest about 200 deep in JSON. That stays
  // under the 256 limit of the reader, and the 64-level limit on objects is the one that answers,
  // 65 steps below the root.
  std::string objects, objectsPath;
  for (int i = 0; i < 100; ++i) objects += R"({"children": [)";
  objects += "{}";
  for (int i = 0; i < 100; ++i) objects += "]}";
  for (int i = 0; i < 65; ++i) objectsPath += "/children/0";
  EXPECT_EQ(ErrorOf(objects), "level.json: " + objectsPath + ": objects nested deeper than 64 levels");
  // Refused while it is read: a million brackets never become a document.
  const std::string arrays = R"({"components": [{"type": "Probe", "others": )" + std::string(1000000, '[');
  EXPECT_EQ(ErrorOf(arrays), "level.json: /: not valid JSON: nested deeper than 256 levels");
  // Brackets in a name are text, not nesting, also after an escaped quote.
  const std::string name = std::string(300, '[') + R"(\")" + std::string(300, '{');
  // Either run of 300 brackets exceeds 256 by itself, so taking the escaped quote for the end of
  // the string would get this text refused.
  EXPECT_EQ(ErrorOf(R"({"name": ")" + name + R"("})"), "no error");
}

TEST_F(TemplateLoaderTest, AnOversizedFileIsRefused) {
  // 16 MiB of spaces plus two bytes is just over the limit. Leading spaces are valid JSON, so size
  // is the sole ground for refusal.
  WriteAsset("prefabs/huge.json", std::string(16u << 20, ' ') + "{}");
  try {
    World().GetSystem<engine::TemplateLibrary>().Get("prefabs/huge.json");
    ADD_FAILURE() << "loaded";
  } catch (const engine::LoadError& error) {
    EXPECT_EQ(std::string(error.what()), "prefabs/huge.json: /: file larger than 16 MiB");
  }
}

TEST_F(TemplateLoaderTest, TemplatesNestedManyTimesOverStopAtTheObjectBudget) {
  // Each template holds ten of the one before: the seventh would make over a million objects.
  WriteAsset("prefabs/t1.json", R"({"name": "Leaf"})");
  // Every level is one object plus ten copies of the level below: 1, 11, 111, up to 111,111 for t6
  // and 1,111,111 for t7.
  for (int level = 2; level <= 7; ++level) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) children.push_back({{"template", "prefabs/t" + std::to_string(level - 1) + ".json"}});
    WriteAsset("prefabs/t" + std::to_string(level) + ".json", nlohmann::json{{"children", children}}.dump());
  }
  const std::string limit = "the load makes more than 200000 objects (templates count with everything they hold)";
  EXPECT_EQ(ErrorOf(R"({"template": "prefabs/t6.json"})"), "no error");  // 111,111 objects
  EXPECT_EQ(ErrorOf(R"({"template": "prefabs/t7.json"})"), "prefabs/t7.json: /children/1/template: " + limit);
  // One t6 fits, but a second brings the total past 222,000, so the error points at child 1. Here
  // that child is in level.json; in the case above it was in t7.json.
  EXPECT_EQ(ErrorOf(R"({"children": [{"template": "prefabs/t6.json"}, {"template": "prefabs/t6.json"}]})"),
            "level.json: /children/1/template: " + limit);
}

TEST_F(TemplateLoaderTest, AMalformedFileIsQuotedEscapedAndShort) {
  // The JSON reader's message quotes everything it read of the token it stopped in.
  const std::string error = ErrorOf("{\"name\": \"" + std::string(100000, 'x') + "\xc3\x28 broken");
  // The byte 0xC3 opens a two-byte UTF-8 sequence that 0x28 can't continue, so reading stops
  // inside the string, after 100,000 characters.
  EXPECT_EQ(error.find('\xc3'), std::string::npos) << "a raw byte reached the message";
  EXPECT_LT(error.size(), 300u) << error;
}

}  // namespace

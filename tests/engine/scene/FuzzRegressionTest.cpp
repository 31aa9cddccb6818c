// Inputs kept from fuzzing the loader (fuzz/LoaderFuzz.cpp): the ones that broke
// it and the stress cases around them. Each goes down the fuzzer's path: read as
// a scene and as a template in a fresh world, whatever loads brought to life and
// run for one frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLoader.h"
#include "support/WorldFixture.h"

namespace {

const std::filesystem::path kInputs = std::filesystem::path(THRONG_TEST_DATA_DIR) / "fuzz_regressions" / "loader";

enum class Reader { Template, Scene };

struct Expected {
  Reader reader;
  /// What that reader's refusal says after the file's name and the field; null when the input loads and runs.
  const char* refusal;
};

// Every file in the folder has its line here.
const std::map<std::string, Expected> kTable = {
    // Loaded fine, then overflowed an int in the first frame.
    {"particle_burst_overflow.json", {Reader::Template, nullptr}},
    {"trigger_far_away.json", {Reader::Template, nullptr}},
    {"negative_zero_layer.json", {Reader::Template, nullptr}},
    {"odd_unicode_ref.json", {Reader::Template, nullptr}},
    {"deep_arrays.json", {Reader::Template, "/: not valid JSON: nested deeper than 256 levels"}},
    {"deep_objects_unclosed.json", {Reader::Template, "/: not valid JSON"}},
    {"deep_children.json", {Reader::Template, "/: not valid JSON: nested deeper than 256 levels"}},
    {"deep_record_values.json", {Reader::Template, "/: not valid JSON: nested deeper than 256 levels"}},
    {"number_beyond_double.json", {Reader::Template, "/: not valid JSON"}},
    {"huge_integer.json", {Reader::Template, "/layer: expected a whole number"}},
    {"float_beyond_single.json", {Reader::Template, "/position/0: number out of range"}},
    {"invalid_utf8.json", {Reader::Template, "/: not valid JSON"}},
    {"lone_surrogate.json", {Reader::Template, "/: not valid JSON"}},
    {"nul_in_template_path.json", {Reader::Template, "/template: asset paths must be relative to the assets folder"}},
    {"nul_in_type.json", {Reader::Template, "/components/0/type: unknown component type"}},
    {"template_escapes_assets.json", {Reader::Template, "/template: asset paths may not leave the assets folder"}},
    {"template_absolute.json", {Reader::Template, "/template: asset paths must be relative to the assets folder"}},
    {"template_directory.json", {Reader::Template, "/template: not a regular file (a folder)"}},
    {"override_index_overflow.json", {Reader::Template, "/overrides//Money#99999999999999999999: bad component index"}},
    {"long_string.json", {Reader::Template, "/name: string longer than 4096 bytes"}},
    {"truncated_level.json", {Reader::Template, "/: not valid JSON"}},
    {"truncated_scene.json", {Reader::Scene, "/: not valid JSON"}},
    {"nul_then_junk.json", {Reader::Template, "/: not valid JSON: a NUL byte at offset 14"}},  // was read up to the NUL
    {"bom_then_junk.json", {Reader::Template, "/: not valid JSON"}},
    {"scene_objects_not_array.json", {Reader::Scene, "/objects: expected an array of objects"}},
    {"empty.json", {Reader::Scene, "/: not valid JSON"}},
};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FuzzRegressionTest : public testing_support::WorldFixture {
 protected:
  /// The refusal of one reader, or the loaded roots brought to life.
  std::string Feed(Reader reader, const std::string& text, const std::string& file,
                   std::vector<engine::GameObject*>& live) {
    try {
      if (reader == Reader::Scene) {
        std::vector<const engine::GameObject*> roots;
        for (engine::GameObject* root : engine::TemplateLoader::ParseScene(World(), text, file)) roots.push_back(root);
        live = World().InstantiateAll(roots);
      } else {
        live.push_back(World().Instantiate(*engine::TemplateLoader::ParseTemplate(World(), text, file)));
      }
    } catch (const engine::LoadError& error) {
      EXPECT_EQ(error.File(), file);
      return error.what();
    }
    return {};
  }
};

TEST_F(FuzzRegressionTest, EveryKeptInputIsRefusedByNameOrLoadsAndRuns) {
  for (const auto& entry : std::filesystem::directory_iterator(kInputs)) {
    const std::string file = entry.path().filename().string();
    SCOPED_TRACE(file);
    const auto expected = kTable.find(file);
    ASSERT_NE(expected, kTable.end()) << "no line in the table for " << file;
    const std::string text = ReadBytes(entry.path());
    const size_t objectsBefore = World().Objects().size();
    std::vector<engine::GameObject*> ignored;
    std::vector<engine::GameObject*> live;
    const Reader other = expected->second.reader == Reader::Scene ? Reader::Template : Reader::Scene;
    EXPECT_NE(Feed(other, text, file, ignored), "") << "the other reader took it";
    const std::string refusal = Feed(expected->second.reader, text, file, live);
    if (expected->second.refusal) {
      EXPECT_TRUE(refusal.starts_with(file + ": /")) << refusal;
      EXPECT_NE(refusal.find(expected->second.refusal), std::string::npos) << refusal;
      EXPECT_EQ(World().Objects().size(), objectsBefore) << "a refused file left objects behind";
    } else {
      EXPECT_EQ(refusal, "");
      for (engine::GameObject* root : live) EXPECT_TRUE(root->IsLive());
    }
    Step(1, 1.0 / 30.0);  // one fixed step, as the fuzzer runs
    for (engine::GameObject* root : live) World().DestroyImmediate(root);
  }
}

TEST_F(FuzzRegressionTest, BurstsTooBigForAnIntStillEmitUpToTheLimit) {
  std::vector<engine::GameObject*> live;
  ASSERT_EQ(Feed(Reader::Template, ReadBytes(kInputs / "particle_burst_overflow.json"), "bursts.json", live), "");
  Step(1, 1.0 / 30.0);
  auto* particles = live[0]->GetComponent<engine::ParticleSystem>();
  std::vector<engine::Particle> buffer(static_cast<size_t>(particles->maxParticles) + 1);
  EXPECT_EQ(particles->GetParticles(buffer), particles->maxParticles);
}

// Bounds beyond what an int of grid cells holds (trigger_far_away.json) once
// wrapped to one bogus cell: a huge box lost its overlaps with a trigger inside.
using FarBoundsTest = testing_support::PhysicsFixture;

TEST_F(FarBoundsTest, TriggersMeetCollidersBeyondTheGrid) {
  for (engine::GameObject* trigger : {Ball("inside", {7, 3, 5}, 0.5f, true), Ball("far", {1e30f, 0, 0}, 0.5f, true)}) {
    Body(trigger, true, false);
    Listen(trigger);
  }
  Box("huge", {0, 0, 0}, {1e30f, 1e30f, 1e30f});
  Box("far wall", {1e30f, 0, 0}, {1e29f, 1, 1});
  Tick();
  EXPECT_NE(std::find(log.begin(), log.end(), "inside enter huge"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "far enter far wall"), log.end());
}

}  // namespace

/*
 * Checks the table of layer pairs that ignore each other, first as parsed text and then through
 * its effect on a running world. The world tests overlap a trigger zone with a kinematic ball and
 * read the contact log, so an empty log means the pair was filtered.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PhysicsFixture.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace {

using engine::LayerMatrix;

TEST(LayerMatrixTest, ParsesTheIgnoredPairs) {
  const LayerMatrix matrix = LayerMatrix::Parse(R"({"ignore": [[8, 10], [2, 2]]})", "physics/layers.json");
  EXPECT_FALSE(matrix.Collides(8, 10));
  EXPECT_FALSE(matrix.Collides(10, 8));
  EXPECT_FALSE(matrix.Collides(2, 2));
  EXPECT_TRUE(matrix.Collides(8, 8));
  EXPECT_TRUE(matrix.Collides(0, 31));
  // A row is a bit mask of the layers that one layer meets; here only bit 8 is cleared, from the
  // pair [8, 10] read in reverse.
  EXPECT_EQ(matrix.Row(10), ~(1u << 8));
  EXPECT_TRUE(LayerMatrix::Parse("{}", "f").Collides(8, 10));
}

TEST(LayerMatrixTest, BadTablesNameTheField) {
  struct Case {
    const char* text;
    const char* path;
  };
  // The path leads to the faulty value with indexes from zero: "/ignore/1/1" is the 32 in the
  // second pair, one past the last layer, 31. Broken text or a wrong root gives an empty path.
  const Case cases[] = {
      {"{\"ignore\": [[8, 10]", ""},
      {"[]", ""},
      {R"({"ignores": []})", "/ignores"},
      {R"({"ignore": 8})", "/ignore"},
      {R"({"ignore": [[8]]})", "/ignore/0"},
      {R"({"ignore": [[8, 10], [1, 32]]})", "/ignore/1/1"},
      {R"({"ignore": [["a", 1]]})", "/ignore/0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      LayerMatrix::Parse(c.text, "physics/layers.json");
      ADD_FAILURE() << "accepted";
    } catch (const engine::LoadError& error) {
      EXPECT_EQ(error.File(), "physics/layers.json");
      EXPECT_EQ(error.JsonPath(), c.path);
    }
  }
}

class ProjectLayerTableTest : public testing_support::PhysicsFixture {
 protected:
  // The asset root is static, so it is put back for the tests that run afterwards.
  void TearDown() override {
    PhysicsFixture::TearDown();
    engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  }
};

TEST_F(ProjectLayerTableTest, TheWorldReadsTheProjectTable) {
  const auto root = DataDir() / "assets";
  std::filesystem::create_directories(root / "physics");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // root is switched to it.
  std::ofstream(root / "physics" / "layers.json") << R"({"ignore": [[8, 10]]})";
  engine::Assets::SetRoot(root);
  engine::GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f);
  Body(ball, true);
  zone->SetLayer(8);
  ball->SetLayer(10);
  Listen(zone);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 10));
  Tick();
  EXPECT_TRUE(log.empty());
  // Nothing moves here; the overlap was there all along, and leaving the ignored layer is enough
  // for the next step to report it.
  ball->SetLayer(9);
  Tick();
  EXPECT_EQ(log, std::vector<std::string>{"zone enter ball"});
}

using LayerRangeTest = testing_support::PhysicsFixture;

TEST_F(LayerRangeTest, ObjectsOutsideTheLayersUseTheDefaultLayer) {
  engine::GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f);
  Body(ball, true);
  ball->SetLayer(40);  // only code can do this; scene files are checked
  Listen(zone);
  // The zone is on layer 0, so ignoring 0 against itself silences the ball only if its layer 40 is
  // treated as 0.
  engine::Physics::IgnoreLayerCollision(0, 0);
  Tick();
  EXPECT_TRUE(log.empty());
  engine::Physics::IgnoreLayerCollision(0, 0, false);
  Tick();
  EXPECT_EQ(log, std::vector<std::string>{"zone enter ball"});
}

}  // namespace

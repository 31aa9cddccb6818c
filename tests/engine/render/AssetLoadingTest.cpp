/*
 * Checks how scenes, materials and images load from an assets folder, and what is said when they
 * cannot. The fixture points the engine at a folder of its own, tests write small files into it,
 * and scenes parsed from JSON strings then refer to those files by path. Refusals arrive as
 * LoadError, whose text is compared with the expected file and field. The folder has to be in
 * place before a scene is parsed, and the root is put back when the fixture goes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLoader.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

class AssetLoadingTest : public testing_support::WorldFixture {
 protected:
  // The root is set through a static call, so it outlives this fixture unless it is restored. Both
  // subfolders are made here because the ofstream in Write creates files but not folders.
  AssetLoadingTest() {
    assets_ = DataDir() / "assets";
    std::filesystem::create_directories(assets_ / "materials");
    std::filesystem::create_directories(assets_ / "textures");
    Assets::SetRoot(assets_);
  }
  // Without this, later tests in the same process would look for their assets in a folder that
  // belongs to a finished test.
  ~AssetLoadingTest() override { Assets::SetRoot(THRONG_ASSETS_DIR); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line of a test reads it.
  void Write(const std::string& path, const std::string& text) { std::ofstream(assets_ / path) << text; }
  // Parses a scene that is expected to fail and hands back the message. A scene that loads gives
  // "no error", which contains none of the parts the cases look for, so a wrongly accepted scene
  // fails the test. Exceptions other than LoadError pass through and fail it too.
  std::string ErrorOf(const std::string& scene) {
    try {
      TemplateLoader::ParseScene(World(), scene, "level.json");
    } catch (const LoadError& error) {
      return error.what();
    }
    return "no error";
  }
  std::filesystem::path assets_;
};

TEST_F(AssetLoadingTest, ScenesNameMeshesAndMaterialsByPathAndShareThem) {
  Bitmap pixels(2, 2);
  std::string error;
  ASSERT_TRUE(pixels.WritePng((assets_ / "textures/track.png").string(), error)) << error;
  Write("materials/track.json",
        R"({"color": [1, 0.5, 0], "texture": "textures/track.png", "textureScale": [2, 1], "transparent": true})");
  // Both objects use the same two paths, so the pointer comparisons below can tell a shared asset
  // from two equal copies.
  const auto objects = TemplateLoader::ParseScene(World(), R"({"objects": [
    {"name": "A", "components": [{"type": "MeshFilter", "mesh": "primitives/capsule"},
                                 {"type": "MeshRenderer", "material": "materials/track.json"}]},
    {"name": "B", "components": [{"type": "MeshFilter", "mesh": "primitives/capsule"},
                                 {"type": "MeshRenderer", "material": "materials/track.json"}]}]})",
                                                  "level.json");
  // Stops the test here if the count is wrong, since the next lines index both objects.
  ASSERT_EQ(objects.size(), 2u);
  const MeshRenderer* a = objects[0]->GetComponent<MeshRenderer>();
  const MeshRenderer* b = objects[1]->GetComponent<MeshRenderer>();
  EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
  EXPECT_EQ(objects[0]->GetComponent<MeshFilter>()->SharedMesh(), objects[1]->GetComponent<MeshFilter>()->SharedMesh());
  const Material& material = *a->SharedMaterial();
  // The file gives three colour channels, and the fourth, alpha, comes out as 1.
  EXPECT_EQ(material.GetColor(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(material.MainTextureScale(), Vec2(2, 1));
  EXPECT_TRUE(material.Transparent());
  ASSERT_TRUE(material.MainTexture());
  EXPECT_EQ(material.MainTexture()->Width(), 2);
  EXPECT_EQ(objects[0]->GetComponent<MeshFilter>()->SharedMesh()->Name(), "Capsule");
}

// Mistakes in the scene itself are reported against level.json, while mistakes inside a material
// are reported against the material's own file, with the field as a path such as /colour.
TEST_F(AssetLoadingTest, BadMeshesAndMaterialsNameTheFileAndTheField) {
  Write("materials/typo.json", R"({"colour": [1, 1, 1]})");
  Write("materials/short.json", R"({"color": [1, 1]})");
  Write("materials/flag.json", R"({"lit": "yes"})");
  // This material is well formed; what fails is the texture it points to, and the message must
  // still name the material and its field.
  Write("materials/texture.json", R"({"texture": "textures/missing.png"})");
  Write("materials/broken.json", R"({"color": )");
  struct Case {
    const char* component;
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {R"({"type": "MeshFilter", "mesh": "primitives/donut"})",
       {"level.json", "mesh", "primitives/donut", "unknown mesh"}},
      {R"({"type": "MeshFilter", "mesh": "primitives/sphere_8x1"})",
       {"level.json", "mesh", "primitives/sphere_8x1", "rings must be 2 to 32"}},
      {R"({"type": "MeshRenderer", "material": "materials/none.json"})", {"materials/none.json", "no such asset file"}},
      {R"({"type": "MeshRenderer", "material": "materials/typo.json"})",
       {"materials/typo.json", "/colour", "unknown key"}},
      {R"({"type": "MeshRenderer", "material": "materials/short.json"})", {"materials/short.json", "/color", "3 to 4"}},
      {R"({"type": "MeshRenderer", "material": "materials/flag.json"})",
       {"materials/flag.json", "/lit", "true or false"}},
      {R"({"type": "MeshRenderer", "material": "materials/texture.json"})",
       {"materials/texture.json", "/texture", "textures/missing.png"}},
      {R"({"type": "MeshRenderer", "material": "materials/broken.json"})", {"materials/broken.json", "not valid JSON"}},
  };
  for (const Case& c : cases) {
    const std::string error =
        ErrorOf(std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}");
    // Looks for fragments rather than the whole message, so the wording around them may change as
    // long as file, field and reason stay.
    for (const char* part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.component << "\n" << error;
  }
  // By now every case has failed inside a scene that declares object X, so an empty world shows
  // that a failed parse leaves no object behind.
  EXPECT_TRUE(World().Objects().empty()) << "nothing half-loaded stays";
}

// The "@arm" form refers to a node by its id within the template. Each group is compared with the
// children of its own root, so a copy whose lists still pointed at the original's renderers would
// fail in the loop's second round.
TEST_F(AssetLoadingTest, LevelsOfDetailNameTheirRenderersAndCopiesKeepTheirOwn) {
  GameObject* original = TemplateLoader::ParseTemplate(World(), R"({"id": "root", "components": [
      {"type": "LodGroup", "distance": 12, "fullDetailQuota": 40, "near": ["@arm", "@leg"], "far": ["@body"]}],
    "children": [
      {"id": "arm", "components": [{"type": "MeshFilter", "mesh": "primitives/cube"}, {"type": "MeshRenderer"}]},
      {"id": "leg", "components": [{"type": "MeshFilter", "mesh": "primitives/cube"}, {"type": "MeshRenderer"}]},
      {"id": "body", "components": [{"type": "MeshFilter", "mesh": "primitives/capsule"}, {"type": "MeshRenderer"}]}]})",
                                                       "character.json");
  GameObject* copy = World().Instantiate(*original);
  for (GameObject* object : {original, copy}) {
    const LodGroup* lod = object->GetComponent<LodGroup>();
    ASSERT_NE(lod, nullptr);
    EXPECT_FLOAT_EQ(lod->Distance(), 12);
    EXPECT_EQ(lod->FullDetailQuota(), 40);
    const Transform& root = object->GetTransform();
    ASSERT_EQ(lod->Near().size(), 2u);
    ASSERT_EQ(lod->Far().size(), 1u);
    // Children keep the order of the template: arm is 0, leg is 1 and body is 2.
    EXPECT_EQ(lod->Near()[0].Get(), root.GetChild(0)->GetGameObject().GetComponent<MeshRenderer>());
    EXPECT_EQ(lod->Near()[1].Get(), root.GetChild(1)->GetGameObject().GetComponent<MeshRenderer>());
    EXPECT_EQ(lod->Far()[0].Get(), root.GetChild(2)->GetGameObject().GetComponent<MeshRenderer>());
  }
}

/// A PNG's signature and header chunk claiming `width` x `height` RGBA pixels, and no image data.
std::string PngHeader(uint32_t width, uint32_t height) {
  // The hex escape ends by itself before the P, which is no hex digit.
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // Appends a number as four bytes, highest first, as PNG stores them: 16384 is 0x4000 and becomes
  // 00 00 40 00.
  const auto big = [&](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  };
  // The length counts the chunk's data alone: four bytes of width, four of height and the five
  // below.
  big(13);
  bytes += "IHDR";
  big(width);
  big(height);
  // The explicit length 5 keeps the zero bytes; built from the bare literal, the string would end
  // after the second byte.
  bytes += std::string("\x08\x06\x00\x00\x00", 5);
  big(0);  // the CRC, which the decoder does not check
  return bytes;
}

TEST_F(AssetLoadingTest, ImagesBeyondThePixelBudgetOrNotRegularFilesAreRefusedBeforeDecoding) {
  std::string error;
  ASSERT_TRUE(Bitmap(3, 2).WritePng((assets_ / "textures" / "small.png").string(), error)) << error;
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a loader
  // that opened it before checking its kind would hang the test.
  ASSERT_EQ(::mkfifo((assets_ / "textures" / "fifo.png").c_str(), 0600), 0);
  // The limit is on the product of the sides, not on one side: 16384 x 16384 is 268435456 pixels
  // and 20000 x 1000 is 20000000, both above 16777216. With no image data behind the header, the
  // expected message can come from the claimed size alone.
  Write("textures/huge.png", PngHeader(16384, 16384));
  Write("textures/wide.png", PngHeader(20000, 1000));
  const struct {
    const char* path;
    std::string error;  // empty: it loads
  } cases[] = {
      {"textures/small.png", ""},
      {"textures/huge.png", "textures/huge.png: /: the image is 16384x16384, more than 16777216 pixels"},
      {"textures/wide.png", "textures/wide.png: /: the image is 20000x1000, more than 16777216 pixels"},
      {"textures/fifo.png", "textures/fifo.png: /: not a regular file (a FIFO)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      const std::shared_ptr<Texture> texture = Texture::LoadAsset(c.path);
      // Reached when loading succeeds, so it fails for a case that should have been refused; the
      // catch below likewise fails small.png if it is refused.
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(texture->Width(), 3);
    } catch (const LoadError& failure) {
      EXPECT_EQ(failure.what(), c.error);
    }
  }
  Bitmap read;
  // Reading a bitmap directly keeps to the same limit, but reports through the return value and
  // the error string instead of throwing.
  EXPECT_FALSE(Bitmap::ReadFile((assets_ / "textures" / "huge.png").string(), read, error));
  EXPECT_NE(error.find("more than 16777216 pixels"), std::string::npos) << error;
}

}  // namespace

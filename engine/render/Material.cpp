/*
 * Creates, copies and loads materials, giving each object an id of its own. LoadAsset starts from
 * a default material and applies the keys of a JSON file one by one, with Numbers and Flag
 * checking the values. A failure is thrown as a LoadError naming the file and the key, so the
 * caller gets a complete material or none.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/render/SharedAsset.h"
#include "engine/scene/Assets.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {

uint64_t NextMaterialId() {
  // Atomic, so materials made on different threads still get different ids. The first id is 1.
  static std::atomic<uint64_t> next{1};
  return next++;
}

using Json = nlohmann::json;

// Checks shape before content, so a caller may index up to min - 1 without a test of its own;
// anything beyond that depends on the returned size.
std::vector<float> Numbers(const std::string& file, const Json& value, const char* key, size_t min, size_t max) {
  const std::string path = std::string("/") + key;
  if (!value.is_array() || value.size() < min || value.size() > max) {
    throw LoadError(
        file, path,
        "expected an array of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) + " numbers");
  }
  std::vector<float> numbers;
  for (const Json& item : value) {
    if (!item.is_number()) throw LoadError(file, path, "expected numbers");
    numbers.push_back(item.get<float>());
  }
  return numbers;
}

bool Flag(const std::string& file, const Json& value, const char* key) {
  if (!value.is_boolean()) throw LoadError(file, std::string("/") + key, "expected true or false");
  return value.get<bool>();
}

}  // namespace

Material::Material() : id_(NextMaterialId()) {}

Material::Material(const Color& color) : id_(NextMaterialId()), color_(color) {}

// The copy takes a new id, since it can be edited apart from the original and must not be batched
// as the same material.
Material::Material(const Material& other)
    : id_(NextMaterialId()),
      name_(other.name_),
      color_(other.color_),
      texture_(other.texture_),
      textureOffset_(other.textureOffset_),
      textureScale_(other.textureScale_),
      transparent_(other.transparent_),
      lit_(other.lit_),
      doubleSided_(other.doubleSided_) {}

// Takes over the look but keeps its own id: this is still the same object to everyone who shares
// it.
Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  color_ = other.color_;
  texture_ = other.texture_;
  textureOffset_ = other.textureOffset_;
  textureScale_ = other.textureScale_;
  transparent_ = other.transparent_;
  lit_ = other.lit_;
  doubleSided_ = other.doubleSided_;
  return *this;
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& assetPath) {
  const std::string text = Assets::ReadText(assetPath);
  const Json json = JsonReader::Parse(text, assetPath);
  if (!json.is_object()) throw LoadError(assetPath, "", "a material file is one JSON object");
  auto material = std::make_shared<Material>();
  material->SetName(assetPath);
  for (const auto& [key, value] : json.items()) {
    if (key == "color") {
      const std::vector<float> c = Numbers(assetPath, value, "color", 3, 4);
      // Three numbers mean an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
      material->SetColor({c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f});
    } else if (key == "texture") {
      if (!value.is_string()) throw LoadError(assetPath, "/texture", "expected an asset path");
      try {
        material->SetMainTexture(SharedAsset<Texture>::Load(value.get<std::string>()).Share());
      } catch (const LoadError& error) {
        // Wrapped again so that the error points at the material file and its key, with the
        // texture's own message kept as the detail.
        throw LoadError(assetPath, "/texture", error.what());
      }
    } else if (key == "textureOffset") {
      const std::vector<float> v = Numbers(assetPath, value, "textureOffset", 2, 2);
      material->SetMainTextureOffset({v[0], v[1]});
    } else if (key == "textureScale") {
      const std::vector<float> v = Numbers(assetPath, value, "textureScale", 2, 2);
      material->SetMainTextureScale({v[0], v[1]});
    } else if (key == "transparent") {
      material->SetTransparent(Flag(assetPath, value, "transparent"));
    } else if (key == "lit") {
      material->SetLit(Flag(assetPath, value, "lit"));
    } else if (key == "doubleSided") {
      material->SetDoubleSided(Flag(assetPath, value, "doubleSided"));
    } else {
      // Rejecting unknown keys makes a misspelt one fail at load instead of silently leaving the
      // default.
      throw LoadError(
          assetPath, "/" + key,
          "unknown key (known: color, texture, textureOffset, textureScale, transparent, lit, doubleSided)");
    }
  }
  return material;
}

}  // namespace engine

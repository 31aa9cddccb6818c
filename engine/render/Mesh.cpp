/*
 * Holds the geometry arrays of a mesh and keeps the values derived from them in step. A setter
 * replaces one whole array and moves the version on without checking it against the others, so
 * they may disagree between calls. Problem() judges them together, and RecalculateNormals relies
 * on it before following any index.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/render/Primitives.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is a different mesh to the caches that go by id, so it takes a fresh id and its version
// starts at 1.
Mesh::Mesh(const Mesh& other)
    : id_(NextMeshId()),
      name_(other.name_),
      vertices_(other.vertices_),
      triangles_(other.triangles_),
      normals_(other.normals_),
      uv_(other.uv_),
      boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_) {}

// The target keeps its id, being still the same mesh; Touch() alone announces the new content.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  vertices_ = other.vertices_;
  triangles_ = other.triangles_;
  normals_ = other.normals_;
  uv_ = other.uv_;
  boundsMin_ = other.boundsMin_;
  boundsMax_ = other.boundsMax_;
  Touch();
  return *this;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  UpdateBounds();
  Touch();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  Touch();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetUV(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  UpdateBounds();
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> normals(vertices_.size(), Vec3{0, 0, 0});
  // An index outside the vertices would read past the array, so with any problem the sums stay
  // zero and every normal becomes kUp.
  if (Problem().empty()) {
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
      const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
      // The cross product is twice the triangle's area long. Adding it unnormalised lets faces of
      // area 3 and 1 pull a shared vertex 3 to 1.
      const Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      normals[a] += face;
      normals[b] += face;
      normals[c] += face;
    }
  }
  for (Vec3& normal : normals) {
    normal = Normalized(normal);
    if (normal == Vec3{0, 0, 0}) normal = kUp;
  }
  SetNormals(std::move(normals));
}

void Mesh::UpdateBounds() {
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = Vec3{0, 0, 0};
    return;
  }
  // Starting from a vertex instead of the origin keeps the box tight: x values 2 and 5 give 2 to
  // 5, not 0 to 5.
  boundsMin_ = boundsMax_ = vertices_[0];
  for (const Vec3& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }
}

std::string Mesh::Problem() const {
  if (triangles_.size() % 3 != 0)
    return "the triangle list has " + std::to_string(triangles_.size()) + " indices, not a multiple of 3";
  const int count = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < triangles_.size(); ++i) {
    if (triangles_[i] < 0 || triangles_[i] >= count) {
      return "triangle index " + std::to_string(triangles_[i]) + " at " + std::to_string(i) + " is outside the " +
             std::to_string(count) + " vertices";
    }
  }
  if (!normals_.empty() && normals_.size() != vertices_.size()) {
    return std::to_string(normals_.size()) + " normals for " + std::to_string(count) + " vertices";
  }
  if (!uv_.empty() && uv_.size() != vertices_.size()) {
    return std::to_string(uv_.size()) + " texture coordinates for " + std::to_string(count) + " vertices";
  }
  return {};
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& assetPath) {
  constexpr std::string_view kPrefix = "primitives/";
  std::string problem = "unknown mesh (meshes are primitives/NAME)";
  // rfind from position 0 matches at the start only. Without the prefix, the message set above is
  // thrown; otherwise FromName supplies its own.
  if (assetPath.rfind(kPrefix, 0) == 0) {
    if (std::optional<Mesh> mesh = Primitives::FromName(std::string_view(assetPath).substr(kPrefix.size()), problem)) {
      return std::make_shared<Mesh>(std::move(*mesh));
    }
  }
  throw LoadError(assetPath, "", problem);
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// Triangles with per-vertex positions, normals and texture coordinates.
/// Front faces wind clockwise as seen from their front (cross(b - a, c - a)
/// points out of the face). Every edit moves Version() on, which tells the
/// renderer to upload the mesh again. Normals and texture coordinates may be
/// left empty (they then default to +y and (0, 0)); when present they must
/// have one entry per vertex.
class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  /// Distinguishes meshes for the renderer's caches; never reused.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  /// Keeps triangles, normals and texture coordinates; bounds follow the vertices.
  void SetVertices(std::vector<Vec3> vertices);
  const std::vector<int>& Triangles() const { return triangles_; }
  /// Three vertex indices per triangle.
  void SetTriangles(std::vector<int> triangles);
  const std::vector<Vec3>& Normals() const { return normals_; }
  void SetNormals(std::vector<Vec3> normals);
  const std::vector<Vec2>& UV() const { return uv_; }
  void SetUV(std::vector<Vec2> uv);
  void Clear();

  /// Smooth normals from the triangles (area-weighted).
  void RecalculateNormals();

  /// Axis-aligned bounds of the vertices in mesh space.
  Vec3 BoundsMin() const { return boundsMin_; }
  Vec3 BoundsMax() const { return boundsMax_; }

  /// Empty when the mesh can be drawn as it is, otherwise what is wrong with it.
  std::string Problem() const;
  int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  /// Builds a mesh from an asset path "primitives/NAME", NAME as Primitives::FromName
  /// reads it. Throws LoadError for any other path.
  static std::shared_ptr<Mesh> LoadAsset(const std::string& assetPath);

 private:
  void Touch() { ++version_; }
  void UpdateBounds();

  uint64_t id_;
  uint64_t version_ = 1;
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  Vec3 boundsMin_{0, 0, 0};
  Vec3 boundsMax_{0, 0, 0};
};

}  // namespace engine

/*
 * Checks mesh geometry and who owns it: the built-in primitives, the validity report of edited
 * meshes, and the copies made for a single object. Primitives are compared with expected bounds
 * and tested triangle by triangle for winding. Edited meshes go through good and bad index lists,
 * with Problem() as the judge. The last test shows that asking a component for its own mesh or
 * material detaches it from the shared one.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/LoadError.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

class MeshTest : public testing_support::WorldFixture {};

TEST_F(MeshTest, PrimitivesAreClosedOrFlatAndFaceOutwards) {
  // The shape to build and the corners of its expected bounding box.
  struct Case {
    PrimitiveType type;
    Vec3 min, max;
  };
  const Case cases[] = {
      {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
      {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
      {PrimitiveType::SphereLow, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::CapsuleLow, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::CylinderLow, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    const Mesh mesh = Primitives::Build(c.type);
    // An empty text means the mesh is valid.
    EXPECT_EQ(mesh.Problem(), "") << mesh.Name();
    EXPECT_GT(mesh.TriangleCount(), 0) << mesh.Name();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh.BoundsMin()[axis], c.min[axis], 1e-4f) << mesh.Name();
      EXPECT_NEAR(mesh.BoundsMax()[axis], c.max[axis], 1e-4f) << mesh.Name();
    }
    // Front faces wind so that cross(b - a, c - a) points the way the surface faces.
    const Vec3 facing = c.type == PrimitiveType::Plane ? kUp : c.type == PrimitiveType::Quad ? -kForward : Vec3{};
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    int inward = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // The closed shapes are convex around the origin, so a triangle's centroid points outwards.
      // On a plane or quad the centroid lies in the surface and tells nothing, hence the fixed
      // direction.
      const Vec3 out = facing != Vec3{} ? facing : (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
      // Zero counts as wrong too, which also catches triangles without area.
      if (glm::dot(face, out) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << mesh.Name();
  }
  // Six faces of two triangles each.
  EXPECT_EQ(Primitives::Cube().TriangleCount(), 12);
  // Low versions must be a real saving: at most a tenth of the triangles, or a third for the
  // cylinder.
  EXPECT_LE(Primitives::Build(PrimitiveType::SphereLow).TriangleCount() * 10, Primitives::Sphere().TriangleCount());
  EXPECT_LE(Primitives::Build(PrimitiveType::CapsuleLow).TriangleCount() * 10, Primitives::Capsule().TriangleCount());
  EXPECT_LE(Primitives::Build(PrimitiveType::CylinderLow).TriangleCount() * 3, Primitives::Cylinder().TriangleCount());
}

TEST_F(MeshTest, EditsMoveTheVersionAndBadIndicesAreReported) {
  Mesh mesh;
  const uint64_t start = mesh.Version();
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // Order 0, 2, 1 gives cross(+z, +x) = +y, so the face looks up.
  mesh.SetTriangles({0, 2, 1});
  mesh.RecalculateNormals();
  EXPECT_GT(mesh.Version(), start);
  EXPECT_EQ(mesh.Problem(), "");
  EXPECT_NEAR(mesh.Normals()[0].y, 1, 1e-6f) << "wound clockwise seen from above: faces up";
  // Three vertices allow the indices 0 to 2.
  mesh.SetTriangles({0, 1, 3});
  EXPECT_NE(mesh.Problem().find("outside the 3 vertices"), std::string::npos) << mesh.Problem();
  mesh.SetTriangles({0, 1});
  EXPECT_NE(mesh.Problem().find("multiple of 3"), std::string::npos) << mesh.Problem();
  // Valid triangles go back in first, so that the only thing left to report is one texture
  // coordinate for three vertices.
  mesh.SetTriangles({0, 2, 1});
  mesh.SetUV({{0, 0}});
  EXPECT_NE(mesh.Problem().find("texture coordinates"), std::string::npos) << mesh.Problem();
}

TEST_F(MeshTest, OwnMeshesAndMaterialsAreCopiesOfTheSharedOnes) {
  auto shared = std::make_shared<Mesh>(Primitives::Quad());
  auto material = std::make_shared<Material>(Color{1, 0, 0, 1});
  GameObject* a = Create("A");
  GameObject* b = Create("B");
  for (GameObject* object : {a, b}) {
    object->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  // GetMesh hands out the object's own copy, so emptying it must leave the four shared vertices
  // alone.
  a->GetComponent<MeshFilter>()->GetMesh()->SetVertices({});
  a->GetComponent<MeshRenderer>()->GetMaterial()->SetMainTextureOffset({-0.1f, 0});
  EXPECT_EQ(shared->Vertices().size(), 4u);
  EXPECT_EQ(b->GetComponent<MeshFilter>()->SharedMesh(), shared.get());
  EXPECT_EQ(material->MainTextureOffset(), Vec2(0, 0));
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->GetMaterial()->GetColor(), (Color{1, 0, 0, 1}));
  // After GetMaterial the renderer's SharedMaterial is its own copy, while the other renderer
  // keeps the original pointer.
  EXPECT_NE(a->GetComponent<MeshRenderer>()->SharedMaterial(), material.get());
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), material.get());
  EXPECT_NE(Create("Bare")->AddComponent<MeshRenderer>()->SharedMaterial(), nullptr) << "a default material";
}

}  // namespace

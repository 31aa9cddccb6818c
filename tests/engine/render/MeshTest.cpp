/*
 * Checks the built-in shapes, the names that select them, the mesh's own checks, and the copies
 * that components make for themselves. Shapes are built from a name and measured by bounds,
 * triangle count and winding, and bad names must come back with a reason. Other tests edit a mesh
 * by hand and read its problem text and version, or edit one object's mesh and material and see
 * that the shared ones stay as they were.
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

/// The mesh of a primitive's name; a failed test when the name is refused.
Mesh Named(const char* name) {
  // A refusal is recorded with its reason, and an empty mesh is returned so that the caller never
  // dereferences an empty optional.
  std::string problem;
  std::optional<Mesh> mesh = Primitives::FromName(name, problem);
  EXPECT_TRUE(mesh) << name << ": " << problem;
  return mesh ? std::move(*mesh) : Mesh();
}

// Bounds are compared with a tolerance of 0.001, because round shapes get their corners from
// rounded arithmetic. Worked counts: sphere_8x6 has 96 - 16 = 80 triangles, capsule_8x2 has 64 and
// cylinder_12 has 48. The bounds of sphere_3x2 are narrower than a full sphere's: three corners at
// 0, 120 and 240 degrees on a radius of 0.5 reach x from -0.25 to 0.5 and z to 0.433 either way.
TEST_F(MeshTest, PrimitivesAreClosedOrFlatAndFaceOutwards) {
  struct Case {
    const char* name;
    Vec3 min, max;
    int triangles;  // 0: not fixed by the name
  };
  // A counted shape costs what its name says: a sphere two triangles a segment
  // and ring less one at each pole, a capsule four per segment and cap ring, a
  // cylinder four per segment.
  const Case cases[] = {
      {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 12},
      {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0},
      {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0},
      {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0},
      {"plane", {-5, 0, -5}, {5, 0, 5}, 0},
      {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 2},
      {"sphere_low", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0},
      {"capsule_low", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0},
      {"cylinder_low", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0},
      {"sphere_8x6", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 2 * 8 * 6 - 2 * 8},
      {"sphere_3x2", {-0.25f, -0.5f, -0.433f}, {0.5f, 0.5f, 0.433f}, 2 * 3 * 2 - 2 * 3},
      {"capsule_8x2", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 4 * 8 * 2},
      {"capsule_12x1", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 4 * 12 * 1},
      {"cylinder_12", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 4 * 12},
  };
  for (const Case& c : cases) {
    const Mesh mesh = Named(c.name);
    EXPECT_EQ(mesh.Problem(), "") << c.name;
    EXPECT_GT(mesh.TriangleCount(), 0) << c.name;
    if (c.triangles > 0) {
      EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.name;
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh.BoundsMin()[axis], c.min[axis], 1e-3f) << c.name;
      EXPECT_NEAR(mesh.BoundsMax()[axis], c.max[axis], 1e-3f) << c.name;
    }
    // Front faces wind so that cross(b - a, c - a) points the way the surface faces.
    const std::string name = c.name;
    // Flat shapes need a fixed direction, as the centre of a triangle lying in a plane through the
    // origin says nothing about which side is the front. The zero vector marks a closed shape.
    const Vec3 facing = name == "plane" ? kUp : name == "quad" ? -kForward : Vec3{};
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    int inward = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // The closed shapes are convex and centred on the origin, so the line from the origin to a
      // triangle's centre points out of the surface.
      const Vec3 out = facing != Vec3{} ? facing : (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
      // Zero counts as a failure too, which also catches triangles with no area, whose cross
      // product is zero.
      if (glm::dot(face, out) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << c.name;
  }
  // The low versions of the sphere and capsule may cost at most a tenth of the full ones, the
  // cylinder at most a third. Multiplying the small side avoids the rounding of an integer
  // division.
  EXPECT_LE(Primitives::Build(PrimitiveType::SphereLow).TriangleCount() * 10, Primitives::Sphere().TriangleCount());
  EXPECT_LE(Primitives::Build(PrimitiveType::CapsuleLow).TriangleCount() * 10, Primitives::Capsule().TriangleCount());
  EXPECT_LE(Primitives::Build(PrimitiveType::CylinderLow).TriangleCount() * 3, Primitives::Cylinder().TriangleCount());
}

// There are two kinds of refusal. A name that does not parse is answered with the expected form,
// and one that parses but is out of range with the range and the number given. The last case has
// more digits than an int can hold and counts as not parsing. Spheres need two rings where
// capsules take one.
TEST_F(MeshTest, BadPrimitiveNamesSayWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"donut", "unknown mesh"},
      {"sphere_", "sphere_SxR"},
      {"sphere_12", "sphere_SxR"},
      {"capsule_8x", "capsule_SxR"},
      {"capsule_ax2", "capsule_SxR"},
      {"cylinder_8x2", "cylinder_S"},
      {"cylinder_-4", "cylinder_S"},
      {"sphere_2x4", "segments must be 3 to 64, not 2"},
      {"cylinder_65", "segments must be 3 to 64, not 65"},
      {"sphere_8x1", "rings must be 2 to 32, not 1"},
      {"capsule_8x0", "rings must be 1 to 32, not 0"},
      {"capsule_8x99999999999", "capsule_SxR"},
  };
  for (const auto& [name, expected] : cases) {
    std::string problem;
    EXPECT_FALSE(Primitives::FromName(name, problem)) << name;
    EXPECT_NE(problem.find(expected), std::string::npos) << name << ": " << problem;
  }
}

TEST_F(MeshTest, EditsMoveTheVersionAndBadIndicesAreReported) {
  Mesh mesh;
  const uint64_t start = mesh.Version();
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // With this order the cross product of (0, 0, 1) and (1, 0, 0) is (0, 1, 0), so the face looks
  // up; the order 0, 1, 2 would turn it down.
  mesh.SetTriangles({0, 2, 1});
  mesh.RecalculateNormals();
  EXPECT_GT(mesh.Version(), start);
  EXPECT_EQ(mesh.Problem(), "");
  EXPECT_NEAR(mesh.Normals()[0].y, 1, 1e-6f) << "wound clockwise seen from above: faces up";
  // Three vertices allow the indices 0 to 2, so 3 is the first one outside.
  mesh.SetTriangles({0, 1, 3});
  EXPECT_NE(mesh.Problem().find("outside the 3 vertices"), std::string::npos) << mesh.Problem();
  mesh.SetTriangles({0, 1});
  EXPECT_NE(mesh.Problem().find("multiple of 3"), std::string::npos) << mesh.Problem();
  // Puts good triangles back first, so that the single texture coordinate for three vertices is
  // what the problem is about.
  mesh.SetTriangles({0, 2, 1});
  mesh.SetUV({{0, 0}});
  EXPECT_NE(mesh.Problem().find("texture coordinates"), std::string::npos) << mesh.Problem();
}

// Asking for GetMesh or GetMaterial gives the component a copy of its own, and edits go there.
// From then on SharedMaterial on that renderer returns the copy, while the other object still has
// the original.
TEST_F(MeshTest, OwnMeshesAndMaterialsAreCopiesOfTheSharedOnes) {
  auto shared = std::make_shared<Mesh>(Primitives::Quad());
  auto material = std::make_shared<Material>(Color{1, 0, 0, 1});
  GameObject* a = Create("A");
  GameObject* b = Create("B");
  for (GameObject* object : {a, b}) {
    object->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  // Emptying a's copy is an edit that would show at once in the shared quad, which must keep its
  // four vertices.
  a->GetComponent<MeshFilter>()->GetMesh()->SetVertices({});
  a->GetComponent<MeshRenderer>()->GetMaterial()->SetMainTextureOffset({-0.1f, 0});
  EXPECT_EQ(shared->Vertices().size(), 4u);
  EXPECT_EQ(b->GetComponent<MeshFilter>()->SharedMesh(), shared.get());
  EXPECT_EQ(material->MainTextureOffset(), Vec2(0, 0));
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->GetMaterial()->GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_NE(a->GetComponent<MeshRenderer>()->SharedMaterial(), material.get());
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), material.get());
  EXPECT_NE(Create("Bare")->AddComponent<MeshRenderer>()->SharedMaterial(), nullptr) << "a default material";
}

}  // namespace

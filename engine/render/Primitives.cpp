/*
 * Generates the built-in meshes as vertex and index lists. Round shapes are profiles, listed from
 * top to bottom, that Lathe turns about the y axis; flat parts are placed corner by corner. Each
 * shape goes through a MeshBuilder, which settles the winding, so shape code may list a triangle's
 * corners in either order. FromName tries the fixed names first, then reads counts out of the name
 * and checks their range before building.
 */
#include "engine/render/Primitives.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Collects vertices and triangles; Finish() turns every triangle to face along its vertices' normals.
struct MeshBuilder {
  // Add appends to the first three lists together, so they stay equal in length, as Mesh::Problem
  // asks of normals and texture coordinates.
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<int> triangles;

  int Add(const Vec3& position, const Vec3& normal, const Vec2& texture) {
    vertices.push_back(position);
    normals.push_back(normal);
    uv.push_back(texture);
    return static_cast<int>(vertices.size()) - 1;
  }

  void Triangle(int a, int b, int c) {
    const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate, at a pole
    // If the face points against the sum of its corners' normals, swapping two corners turns it
    // round.
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }

  Mesh Finish(const char* name) {
    Mesh mesh;
    mesh.SetName(name);
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    return mesh;
  }
};

/// A point of a profile revolved about +y: radius, height, and the normal in the (radius, y) plane.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;
  float v;
};

void Lathe(MeshBuilder& builder, const std::vector<ProfilePoint>& profile, int segments) {
  // The last column repeats the first one's position with u = 1 instead of 0. Sharing those
  // vertices would run the whole texture backwards across the last segment.
  const int columns = segments + 1;
  const int first = static_cast<int>(builder.vertices.size());
  for (const ProfilePoint& point : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(angle), s = std::sin(angle);
      builder.Add({point.radius * c, point.y, point.radius * s},
                  Normalized({point.normal.x * c, point.normal.y, point.normal.x * s}),
                  {static_cast<float>(j) / static_cast<float>(segments), point.v});
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int j = 0; j < segments; ++j) {
      // Each profile point owns a row of `columns` vertices. With 8 segments, first = 0, i = 1 and
      // j = 2, the quad's corners are 11, 12, 20 and 21.
      const int a = first + static_cast<int>(i) * columns + j;
      const int b = a + 1;
      const int c = a + columns;
      const int d = c + 1;
      // At a pole the columns fall on practically one point, so one of the two triangles collapses
      // and Triangle drops it: a sphere of 8 by 4 keeps 48 of 64.
      builder.Triangle(a, c, b);
      builder.Triangle(b, c, d);
    }
  }
}

void Disc(MeshBuilder& builder, float y, float radius, const Vec3& normal, int segments) {
  // The cap gets rim vertices of its own even where a wall already has some, because its flat
  // normal is what makes the edge look hard.
  const int centre = builder.Add({0, y, 0}, normal, {0.5f, 0.5f});
  const int first = static_cast<int>(builder.vertices.size());
  for (int j = 0; j <= segments; ++j) {
    const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    builder.Add({radius * std::cos(angle), y, radius * std::sin(angle)}, normal,
                {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
  }
  for (int j = 0; j < segments; ++j) builder.Triangle(centre, first + j, first + j + 1);
}

/// A quarter circle of `rings` steps from the equator (angle 0) to a pole, centred at height `centreY`.
void Arc(std::vector<ProfilePoint>& profile, float centreY, float radius, int rings, bool up, float v0, float v1) {
  for (int i = 0; i <= rings; ++i) {
    // Both halves run downwards: with `up`, i = 0 gives t = 1, the pole, and i = rings the
    // equator; without it the equator comes first. Capsule can therefore append one to the other.
    const float t = static_cast<float>(up ? rings - i : i) / static_cast<float>(rings);
    const float angle = t * 0.5f * kPi * (up ? 1.0f : -1.0f);
    profile.push_back({radius * std::cos(angle),
                       centreY + radius * std::sin(angle),
                       {std::cos(angle), std::sin(angle)},
                       v0 + (v1 - v0) * static_cast<float>(i) / static_cast<float>(rings)});
  }
}

}  // namespace

Mesh Primitives::Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Capsule:
      return Capsule();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return Quad();
    case PrimitiveType::SphereLow:
      return Sphere(8, 4);
    case PrimitiveType::CapsuleLow:
      return Capsule(4, 1);
    case PrimitiveType::CylinderLow:
      return Cylinder(8);
  }
  return Cube();
}

namespace {

std::optional<PrimitiveType> TypeOf(std::string_view name) {
  if (name == "cube") return PrimitiveType::Cube;
  if (name == "sphere") return PrimitiveType::Sphere;
  if (name == "capsule") return PrimitiveType::Capsule;
  if (name == "cylinder") return PrimitiveType::Cylinder;
  if (name == "plane") return PrimitiveType::Plane;
  if (name == "quad") return PrimitiveType::Quad;
  if (name == "sphere_low") return PrimitiveType::SphereLow;
  if (name == "capsule_low") return PrimitiveType::CapsuleLow;
  if (name == "cylinder_low") return PrimitiveType::CylinderLow;
  return std::nullopt;
}

/// A count read whole from `text`, or -1.
int Count(std::string_view text) {
  int value = -1;
  // from_chars skips no spaces and takes no plus sign. Empty or overflowing text fails, and the
  // end check rejects leftovers such as "12a". A minus sign is read, so the caller tests for
  // values below zero.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// Only FromName enforces these limits. Direct callers of Sphere, Capsule and Cylinder must pass
// workable counts, as zero would end up as a divisor. The largest sphere has 65 x 33 = 2145
// vertices.
constexpr int kMaxSegments = 64;
constexpr int kMaxRings = 32;

}  // namespace

std::optional<Mesh> Primitives::FromName(std::string_view name, std::string& problem) {
  // Fixed names go first, or "sphere_low" would be taken for a malformed count.
  if (const std::optional<PrimitiveType> type = TypeOf(name)) return Build(*type);
  const size_t underscore = name.find('_');
  const std::string_view shape = name.substr(0, underscore);
  const bool counted =
      underscore != std::string_view::npos && (shape == "sphere" || shape == "capsule" || shape == "cylinder");
  if (!counted) {
    problem =
        "unknown mesh (meshes are primitives/cube, sphere, capsule, cylinder, plane, quad, sphere_low, capsule_low, "
        "cylinder_low, or sphere_SxR, capsule_SxR and cylinder_S with their segment and ring counts)";
    return std::nullopt;
  }
  const std::string_view counts = name.substr(underscore + 1);
  // "sphere_12x6" splits into 12 and 6. "cylinder_12" has no x, so substr takes the whole rest and
  // rings is 0.
  const size_t x = counts.find('x');
  const int segments = Count(counts.substr(0, x));
  const int rings = x == std::string_view::npos ? 0 : Count(counts.substr(x + 1));
  // A sphere of one ring would be two poles with no surface between them; a capsule's cap of one
  // ring is still a cone.
  const int fewestRings = shape == "sphere" ? 2 : 1;
  // The first test rejects a cylinder with an x and the other shapes without one.
  if ((shape == "cylinder") != (x == std::string_view::npos) || segments < 0 || rings < 0) {
    problem = shape == "cylinder" ? "a cylinder's mesh is cylinder_S, S its segment count"
                                  : std::string("a ") + std::string(shape) + "'s mesh is " + std::string(shape) +
                                        "_SxR, S its segment and R its ring count";
    return std::nullopt;
  }
  if (segments < 3 || segments > kMaxSegments) {
    problem = "segments must be 3 to " + std::to_string(kMaxSegments) + ", not " + std::to_string(segments);
    return std::nullopt;
  }
  if (shape == "cylinder") return Cylinder(segments);
  if (rings < fewestRings || rings > kMaxRings) {
    problem = "rings must be " + std::to_string(fewestRings) + " to " + std::to_string(kMaxRings) + ", not " +
              std::to_string(rings);
    return std::nullopt;
  }
  return shape == "sphere" ? Sphere(segments, rings) : Capsule(segments, rings);
}

Mesh Primitives::Cube() {
  MeshBuilder builder;
  const Vec3 faces[6][2] = {{{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 1, 0}},
                            {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},   {{0, 0, -1}, {0, 1, 0}}};
  for (const auto& face : faces) {
    const Vec3 normal = face[0];
    const Vec3 up = face[1];
    // For the -z face, up is +y and right comes out as +x, so corner a is (-0.5, 0.5, -0.5). Faces
    // share no vertices, 24 in all, which keeps their shading flat.
    const Vec3 right = glm::cross(up, -normal);
    const Vec3 centre = normal * 0.5f;
    const int a = builder.Add(centre + (-right + up) * 0.5f, normal, {0, 1});
    const int b = builder.Add(centre + (right + up) * 0.5f, normal, {1, 1});
    const int c = builder.Add(centre + (right - up) * 0.5f, normal, {1, 0});
    const int d = builder.Add(centre + (-right - up) * 0.5f, normal, {0, 0});
    builder.Triangle(a, b, c);
    builder.Triangle(a, c, d);
  }
  return builder.Finish("Cube");
}

Mesh Primitives::Sphere(int segments, int rings) {
  MeshBuilder builder;
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    // The angle falls from 90 to -90 degrees. With 16 rings, i = 8 is the equator: radius 0.5, y 0
    // and v 0.5.
    const float angle = kPi * 0.5f - kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(angle),
                       0.5f * std::sin(angle),
                       {std::cos(angle), std::sin(angle)},
                       1.0f - static_cast<float>(i) / static_cast<float>(rings)});
  }
  Lathe(builder, profile, segments);
  return builder.Finish("Sphere");
}

Mesh Primitives::Capsule(int segments, int rings) {
  MeshBuilder builder;
  std::vector<ProfilePoint> profile;
  // Lathe also joins the two arcs' equators, at y 0.5 and -0.5. That band is the straight wall,
  // with v running from 0.75 to 0.25.
  Arc(profile, 0.5f, 0.5f, rings, true, 1.0f, 0.75f);
  Arc(profile, -0.5f, 0.5f, rings, false, 0.25f, 0.0f);
  Lathe(builder, profile, segments);
  return builder.Finish("Capsule");
}

Mesh Primitives::Cylinder(int segments) {
  MeshBuilder builder;
  Lathe(builder, {{0.5f, 1.0f, {1, 0}, 1.0f}, {0.5f, -1.0f, {1, 0}, 0.0f}}, segments);
  Disc(builder, 1.0f, 0.5f, kUp, segments);
  Disc(builder, -1.0f, 0.5f, -kUp, segments);
  return builder.Finish("Cylinder");
}

Mesh Primitives::Plane(int subdivisions) {
  MeshBuilder builder;
  // At least one square, because n is a divisor below.
  const int n = subdivisions < 1 ? 1 : subdivisions;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(n);
      const float v = static_cast<float>(i) / static_cast<float>(n);
      builder.Add({u * 10.0f - 5.0f, 0, v * 10.0f - 5.0f}, kUp, {u, v});
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Rows hold n + 1 vertices: with n = 10, i = 1 and j = 2, a is 13 and its neighbour in the
      // next row is 24.
      const int a = i * (n + 1) + j;
      builder.Triangle(a, a + n + 1, a + 1);
      builder.Triangle(a + 1, a + n + 1, a + n + 2);
    }
  }
  return builder.Finish("Plane");
}

Mesh Primitives::Quad() {
  MeshBuilder builder;
  // The corners below run clockwise as seen from -z, so Triangle keeps their order.
  const Vec3 normal{0, 0, -1};
  const int a = builder.Add({-0.5f, 0.5f, 0}, normal, {0, 1});
  const int b = builder.Add({0.5f, 0.5f, 0}, normal, {1, 1});
  const int c = builder.Add({0.5f, -0.5f, 0}, normal, {1, 0});
  const int d = builder.Add({-0.5f, -0.5f, 0}, normal, {0, 0});
  builder.Triangle(a, b, c);
  builder.Triangle(a, c, d);
  return builder.Finish("Quad");
}

}  // namespace engine

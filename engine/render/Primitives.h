#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad, SphereLow, CapsuleLow, CylinderLow };

/// The built-in meshes, centred on the origin: a unit cube; a sphere of
/// diameter 1; a capsule and a cylinder of diameter 1 and height 2 along y; a
/// 10 x 10 plane facing +y; a unit quad in the xy plane facing -z (towards a
/// camera looking along +z). The low sphere, capsule and cylinder have the same
/// bounds with 16 to 48 triangles, for distant levels of detail.
class Primitives {
 public:
  static Mesh Build(PrimitiveType type);
  /// The mesh of a name: one of the types above in lower case ("sphere_low"), or
  /// a round shape with the counts its size on screen needs: "sphere_SxR" (S
  /// segments around, R rings pole to pole), "capsule_SxR" (R rings in each
  /// cap), "cylinder_S". Nullopt with `problem` saying why for any other name.
  static std::optional<Mesh> FromName(std::string_view name, std::string& problem);

  static Mesh Cube();
  static Mesh Sphere(int segments = 24, int rings = 16);
  static Mesh Capsule(int segments = 24, int rings = 8);
  static Mesh Cylinder(int segments = 24);
  static Mesh Plane(int subdivisions = 10);
  static Mesh Quad();
};

}  // namespace engine

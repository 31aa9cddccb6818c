/*
 * Builds a layout of cubes as soon as it starts: a lone cube first, then a grid filled row by row.
 * Only the grid cubes are logged, with their coordinates in shortest form.
 */
#include "game/TESTSCRIPT.h"

#include <charconv>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

THRONG_COMPONENT(TESTSCRIPT, TESTSCRIPT);

namespace {

engine::GameObject* CreateCube(const std::string& name, const engine::Vec3& position) {
  engine::GameObject* cube = engine::CreateGameObject(name);
  cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::SharedAsset<engine::Mesh>::Load("primitives/cube"));
  cube->AddComponent<engine::MeshRenderer>();
  cube->GetTransform().SetPosition(position);
  return cube;
}

/// The shortest text that reads back as the same float ("-0.5", "0", "-1").
std::string Number(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the string must end at result.ptr.
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, result.ptr);
}

}  // namespace

void TESTSCRIPT::Start() {
  CreateCube("Cube", {0, 0, 1});
  const float xs[] = {-0.5f, 0.0f, 0.5f};
  const float zs[] = {0.0f, -0.5f, -1.0f};
  int index = 0;
  for (float z : zs) {
    for (float x : xs) {
      // The index rises before use, so names run from GO1 at (-0.5, 0, 0) through GO4 at (-0.5, 0,
      // -0.5) to GO9 at (0.5, 0, -1).
      CreateCube("GO" + std::to_string(++index), {x, 0, z});
      engine::Log::Debug("Vector3.position = " + Number(x) + " " + Number(0) + " " + Number(z));
    }
  }
}

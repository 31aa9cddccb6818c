#pragma once
// Scene and template files (JSON). A template file is one object; a scene file
// is {"objects": [...]}. An object:
//   { "id": "hips",                      // optional, unique in the file; target of "@hips" references
//     "name": "Hips", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "Rigidbody", "enabled": true, "mass": 1, ... } ],
//     "children": [ ... ] }
// or an instance of another template, with per-instance overrides by child path:
//   { "template": "prefabs/character.json", "id": "p1", "position": [...],
//     "overrides": { "": { "Player": { "_characterType": 1 } }, "Body/Hips": { "layer": 10 } },
//     "components": [...], "children": [...] }
// References are "@id" or "@id/child/path", or null. Component fields are read
// through each component's Fields list; unknown keys are errors. Any problem
// throws LoadError naming the file, the JSON path and the reason, and removes
// whatever the load had built.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

class TemplateLoader {
 public:
  /// Builds template objects from a template file under the assets folder.
  static GameObject* LoadTemplate(World& world, const std::string& assetPath);
  static std::vector<GameObject*> LoadScene(World& world, const std::string& assetPath);
  /// The same from text; `file` names it in errors.
  static GameObject* ParseTemplate(World& world, std::string_view text, const std::string& file);
  static std::vector<GameObject*> ParseScene(World& world, std::string_view text, const std::string& file);
};

}  // namespace engine

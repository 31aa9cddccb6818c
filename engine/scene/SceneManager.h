#pragma once
#include <string>
#include <vector>

#include "engine/object/World.h"

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
};

/// Scenes of the build list (assets/scenes/build.json: {"scenes": [names]}),
/// each stored as assets/scenes/<name>.json. A load is checked when it is
/// requested, so a bad file leaves the running scene untouched; it is carried
/// out at the start of the next frame: the old scene's objects (except those
/// kept across loads) get their disable and destroy hooks, then the new
/// scene's objects are created.
class SceneSystem final : public System {
 public:
  explicit SceneSystem(World& world) : world_(world) {}

  /// False (with an error on stderr) for a name outside the build list or a bad file.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  /// Loads a scene file that is not in the build list (tests, tools).
  bool LoadSceneFile(const std::string& assetPath, const std::string& name);
  const Scene& ActiveScene() const { return active_; }
  const std::vector<std::string>& BuildList();
  /// The build list read afresh; empty, with `error` set, when it is unusable.
  static std::vector<std::string> ReadBuildList(std::string& error);
  /// Scene loads carried out so far.
  int LoadCount() const { return loads_; }

 private:
  bool Request(const std::string& assetPath, const std::string& name, int buildIndex);

  World& world_;
  std::vector<std::string> buildList_;
  bool buildListLoaded_ = false;
  Scene active_;
  int loads_ = 0;
};

/// Game-facing shorthand for the current world's scenes.
class SceneManager {
 public:
  static bool LoadScene(const std::string& name) { return System().LoadScene(name); }
  static bool LoadScene(int buildIndex) { return System().LoadScene(buildIndex); }
  static const Scene& GetActiveScene() { return System().ActiveScene(); }

 private:
  static SceneSystem& System() { return World::Current().GetSystem<SceneSystem>(); }
};

}  // namespace engine

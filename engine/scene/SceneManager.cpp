/*
 * Loads scenes in two stages: a request is checked at once, and the swap is left for the start of
 * a frame. The LoadScene overloads look the scene up in the build list, LoadSceneFile skips it,
 * and all end in Request. Request has the TemplateLibrary load the scene's templates, then queues
 * a callback that unloads the old scene and instantiates those templates. Failed loads are logged
 * and returned as false.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Excerpt.h"
#include "engine/platform/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {
constexpr const char* kBuildListPath = "scenes/build.json";
}

std::vector<std::string> SceneSystem::ReadBuildList(std::string& error) {
  std::vector<std::string> list;
  try {
    const nlohmann::json root = JsonReader::Parse(Assets::ReadText(kBuildListPath), kBuildListPath);
    // contains comes before each [] because operator[] on a const json must not be given a missing
    // key.
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array()) {
      throw LoadError(kBuildListPath, "/scenes", "expected {\"scenes\": [names]}");
    }
    for (size_t i = 0; i < root["scenes"].size(); ++i) {
      const auto& name = root["scenes"][i];
      if (!name.is_string()) throw LoadError(kBuildListPath, "/scenes/" + std::to_string(i), "expected a scene name");
      list.push_back(name.get<std::string>());
    }
  } catch (const LoadError& failure) {
    error = std::string("scene build list unusable: ") + failure.what();
    // Names read before the fault are dropped, so one bad entry empties the whole list.
    return {};
  }
  return list;
}

const std::vector<std::string>& SceneSystem::BuildList() {
  if (buildListLoaded_) return buildList_;
  // Set before reading, so an unusable list is reported once and stays empty rather than being
  // read again on each call.
  buildListLoaded_ = true;
  std::string error;
  buildList_ = ReadBuildList(error);
  if (!error.empty()) Log::Error(error);
  return buildList_;
}

bool SceneSystem::LoadScene(const std::string& name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    // A name listed twice gets the index of its first entry.
    if (list[i] == name) return Request("scenes/" + name + ".json", name, static_cast<int>(i));
  }
  Log::Error("cannot load scene \"" + Excerpt(name) + "\": it is not in " + kBuildListPath);
  return false;
}

bool SceneSystem::LoadScene(int buildIndex) {
  const auto& list = BuildList();
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
    Log::Error("cannot load scene " + std::to_string(buildIndex) + ": no such build index");
    return false;
  }
  const std::string& name = list[static_cast<size_t>(buildIndex)];
  return Request("scenes/" + name + ".json", name, buildIndex);
}

bool SceneSystem::LoadSceneFile(const std::string& assetPath, const std::string& name) {
  return Request(assetPath, name, -1);
}

bool SceneSystem::Request(const std::string& assetPath, const std::string& name, int buildIndex) {
  try {
    // Called for its LoadError: a bad file ends here, before the running scene is touched.
    world_.GetSystem<TemplateLibrary>().GetScene(assetPath);
  } catch (const LoadError& error) {
    Log::Error(std::string("cannot load scene \"") + name + "\": " + error.what());
    return false;
  }
  // The strings are captured by value, since the caller's may be gone by the time this runs.
  world_.AtFrameStart([this, assetPath, name, buildIndex] {
    world_.UnloadScene();
    // The new scene's fixed steps start with its first frame, not part-way into
    // a step the frames before it left over, so it plays alike however the world
    // got here (the next level, a replay started after other play).
    world_.Clock().fixedAccumulator = 0;
    active_ = {name, buildIndex};
    ++loads_;
    std::vector<const GameObject*> originals;
    for (const Ref<GameObject>& root : world_.GetSystem<TemplateLibrary>().GetScene(assetPath)) {
      // Refs that test false are left out, so no null pointer from them reaches InstantiateAll.
      if (root) originals.push_back(root.Get());
    }
    world_.InstantiateAll(originals);
  });
  return true;
}

}  // namespace engine

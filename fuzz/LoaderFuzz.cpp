// Feeds arbitrary bytes to the scene and template loader in a fresh world, the
// way a level or scene file reaches it. Whatever parses is brought to life and
// runs one frame. Anything but a clean LoadError is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLoader.h"

// Long enough for one fixed step, so physics and the trigger pass run too.
constexpr double kFrameSeconds = 1.0 / 30.0;

namespace {
std::filesystem::path& Scratch() {
  static std::filesystem::path directory;
  return directory;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  // Game components that store progress or analytics write into a scratch folder.
  Scratch() = std::filesystem::temp_directory_path() / ("throng-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Scratch());
  std::atexit([] { std::filesystem::remove_all(Scratch()); });
  engine::DataDirectory::Set(Scratch());
  engine::PreferenceStore::UseFile(Scratch() / "prefs.json");
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Random::InitState(1);
  engine::World world;
  try {
    std::vector<const engine::GameObject*> roots;
    for (engine::GameObject* root : engine::TemplateLoader::ParseScene(world, text, "fuzz.json")) roots.push_back(root);
    world.InstantiateAll(roots);
  } catch (const engine::LoadError&) {
  }
  try {
    world.Instantiate(*engine::TemplateLoader::ParseTemplate(world, text, "fuzz.json"));
  } catch (const engine::LoadError&) {
  }
  world.Frame(kFrameSeconds);
  return 0;
}

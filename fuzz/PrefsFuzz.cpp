// Feeds arbitrary bytes to the preference store as the contents of prefs.json.
// The store either reads them or sets the file aside; after either it must
// still write and read back a value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {
std::filesystem::path& Directory() {
  static std::filesystem::path directory;
  return directory;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Directory() = std::filesystem::temp_directory_path() / ("throng-prefs-fuzz-" + std::to_string(::getpid()));
  std::atexit([] { std::filesystem::remove_all(Directory()); });
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& directory = Directory();
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const std::filesystem::path file = directory / "prefs.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::PreferenceStore store(file);
  const bool setAside = !store.SetAside().empty();
  if (setAside && (store.HasKey("Level") || std::filesystem::exists(file))) std::abort();  // a refused file is all gone
  if (!store.SetInt("Level", 7)) std::abort();
  if (engine::PreferenceStore(file).GetInt("Level") != 7) std::abort();
  return 0;
}

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/World.h"

namespace testing_support {

/// A fresh world per test, with the shipped assets, a private data directory
/// and a manual clock stepped by Step().
class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture();
  ~WorldFixture() override;
  /// Ends the world before the derived fixture's members go, so hooks may still use them.
  void TearDown() override;

  engine::World& World() { return *world_; }
  /// Runs frames of `dt` real seconds each.
  void Step(int frames = 1, double dt = 1.0 / 60.0);
  /// Runs frames until `seconds` of real time have passed.
  void StepSeconds(double seconds, double dt = 1.0 / 60.0);
  engine::GameObject* Create(const std::string& name = "GameObject", engine::Transform* parent = nullptr);
  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
};

/// Writes every hook it receives, "<name>.<Hook>", into one shared journal.
class Recorder : public engine::Behaviour {
 public:
  /// Label and journal given to the next recorder made, so its Awake is recorded too.
  static inline std::string nextLabel = "r";
  static inline std::vector<std::string>* nextJournal = nullptr;

  std::string label = nextLabel;
  std::vector<std::string>* journal = nextJournal;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

}  // namespace testing_support

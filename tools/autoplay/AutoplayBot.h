#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/World.h"
#include "results/LevelResultWatcher.h"

/// Plays the game the way a player does, with one finger on the screen: it
/// presses the menu and result buttons and steers the crowd along each level's
/// route by dragging from a point like a joystick. Call BeforeFrame once
/// before every frame of the world.
class AutoplayBot {
 public:
  explicit AutoplayBot(engine::World& world) : world_(world), watcher_(world) {}

  void BeforeFrame();
  /// The levels played so far, as the game ended them.
  const LevelResultWatcher& Watcher() const { return watcher_; }

 private:
  enum class Phase { Waiting, Steering, SecondStage, Result };

  void Steer();
  void PressButton(const char* name);
  void Finger(bool down, const engine::Vec2& at);
  bool AnyoneFighting() const;

  engine::World& world_;
  Phase phase_ = Phase::Waiting;
  int sceneLoads_ = -1;
  size_t waypoint_ = 0;
  bool fingerDown_ = false;
  engine::Vec2 pressPoint_{0, 0};
  int tapFrames_ = 0;
  int unheardFrames_ = 0;
  int resultCooldown_ = 0;
  LevelResultWatcher watcher_;
};

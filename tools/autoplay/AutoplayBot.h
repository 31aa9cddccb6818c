#pragma once
#include <memory>
#include <string>
#include <vector>

#include "autoplay/CrowdSteering.h"
#include "engine/math/Math.h"
#include "engine/object/World.h"
#include "results/LevelResultWatcher.h"

/// Plays the game the way a player does, with one finger on the screen: it
/// presses the menu and result buttons and steers the crowd along each level's
/// route by dragging from a point like a joystick; a pause it finds (the
/// window lost the focus) it continues. How it steers is up to its
/// CrowdSteering. Call BeforeFrame once
/// before every frame of the world.
class AutoplayBot {
 public:
  /// With `shopping`, the bot opens the shop in the main menu of each level and
  /// buys the cheapest upgrade it can afford, again and again, before Start.
  /// `steering` steers the crowd in play; without one the bot follows each level's route.
  explicit AutoplayBot(engine::World& world, bool shopping = false, std::unique_ptr<CrowdSteering> steering = nullptr);

  void BeforeFrame();
  /// The levels played so far, as the game ended them.
  const LevelResultWatcher& Watcher() const { return watcher_; }

 private:
  enum class Phase { Waiting, Steering, SecondStage, Paused, Result };

  void Steer();
  void PressButton(const char* name);
  void PressButton(engine::GameObject* button);
  /// Whether a tap at `at` lands on the button (or on something inside it) while it takes taps.
  bool Reaches(const engine::GameObject& button, const engine::Vec2& at) const;
  void Shop();
  void Finger(bool down, const engine::Vec2& at);

  engine::World& world_;
  bool shopping_ = false;
  int shoppedLevel_ = 0;  // the level whose menu has been through the shop
  Phase phase_ = Phase::Waiting;
  int sceneLoads_ = -1;
  std::unique_ptr<CrowdSteering> steering_;
  bool fingerDown_ = false;
  engine::Vec2 pressPoint_{0, 0};
  int tapFrames_ = 0;
  int unheardFrames_ = 0;
  int resultCooldown_ = 0;
  LevelResultWatcher watcher_;
};

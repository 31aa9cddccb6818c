#include "SoakRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Options.h"
#include "SubscriptionCensus.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStateController.h"
#include "soak/MemoryTrend.h"

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

namespace {
constexpr double kFrameTime = 1.0 / 60.0;
// After a load: Start hooks have run and the level is spawned and settled.
constexpr int kSettleFrames = 5;
// The menu's buttons have finished popping in.
constexpr int kMenuFrames = 70;
// The Start press must have started the level by then.
constexpr int kStartFrames = 120;
constexpr int kPlayFrames = 180;
constexpr double kGrowthLimitPercent = 2.0;
// The address sanitizer keeps freed memory in quarantine, so resident memory
// grows there whatever the game does; the figure is shown but not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeGrowth = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kJudgeGrowth = false;
#else
constexpr bool kJudgeGrowth = true;
#endif
#else
constexpr bool kJudgeGrowth = true;
#endif

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// One finger on the screen doing what a restless player does: presses
/// somewhere, drags a while in a random direction, lifts, rests.
class RandomDrags {
 public:
  explicit RandomDrags(uint64_t seed) : random_(seed) {}

  void Frame() {
    engine::InputSystem& input = engine::Input::System();
    if (--framesLeft_ > 0) {
      if (down_) {
        at_ = Clamp(at_ + velocity_);
        input.SetPointerPosition(at_);
      }
      return;
    }
    down_ = !down_;
    if (down_) {
      const float width = static_cast<float>(engine::Screen::Width());
      const float height = static_cast<float>(engine::Screen::Height());
      at_ = {Uniform(0, width), Uniform(0, height)};
      const float angle = Uniform(0, 6.2831853f);
      const float speed = Uniform(0, 0.01f * width);
      velocity_ = {std::cos(angle) * speed, std::sin(angle) * speed};
      framesLeft_ = static_cast<int>(Uniform(10, 90));
      input.SetPointerPosition(at_);
    } else {
      framesLeft_ = static_cast<int>(Uniform(1, 30));
    }
    input.SetPointerDown(down_);
  }

  void Lift() {
    if (down_) engine::Input::System().SetPointerDown(false);
    down_ = false;
    framesLeft_ = 0;
  }

 private:
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  static engine::Vec2 Clamp(const engine::Vec2& p) {
    return {std::clamp(p.x, 0.0f, static_cast<float>(engine::Screen::Width())),
            std::clamp(p.y, 0.0f, static_cast<float>(engine::Screen::Height()))};
  }

  std::mt19937_64 random_;
  bool down_ = false;
  int framesLeft_ = 0;
  engine::Vec2 at_{0, 0};
  engine::Vec2 velocity_{0, 0};
};

EGameState State(const engine::World& world) {
  const auto* controller = world.FindObjectOfType<GameStateController>();
  return controller ? controller->State() : EGameState::NONE;
}

/// Taps the menu's Start button once its pop-in is over; true once play has begun.
bool PressStart(engine::World& world) {
  for (int frame = 0; frame < kMenuFrames; ++frame) world.Frame(kFrameTime);
  const engine::GameObject* button = world.Find("StartButton");
  const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const engine::UiRect area = rect->ScreenRect();
  engine::InputSystem& input = engine::Input::System();
  input.SetPointerPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
  input.SetPointerDown(true);
  world.Frame(kFrameTime);
  input.SetPointerDown(false);
  for (int frame = 0; frame < kStartFrames && State(world) != EGameState::GAME_ACTIVE; ++frame) world.Frame(kFrameTime);
  return State(world) == EGameState::GAME_ACTIVE;
}

/// Compares a reload's counts with the first reload's; names what changed.
class LeakCheck {
 public:
  /// False when something grew or shrank since the first reload, or is stale.
  bool Reloaded(int reload, const engine::World& world) {
    std::vector<SubscriptionCount> now = CountSubscriptions(world);
    now.push_back({"live objects", world.Objects().size(), 0});
    if (first_.empty()) first_ = now;
    bool clean = Unloaded(reload, now);
    // Matched by name: an event first used after the first reload had no handlers then.
    for (const SubscriptionCount& count : now) {
      const auto first =
          std::find_if(first_.begin(), first_.end(), [&](const auto& c) { return c.what == count.what; });
      const size_t before = first == first_.end() ? 0 : first->count;
      if (count.count == before) continue;
      std::printf("soak: reload %d: %s %s from %zu to %zu since the first reload\n", reload, count.what.c_str(),
                  count.count > before ? "grew" : "shrank", before, count.count);
      clean = false;
    }
    return clean;
  }

  /// False when a handler outlives its object (before the next load calls it on freed memory).
  static bool Unloaded(int reload, const std::vector<SubscriptionCount>& counts) {
    bool clean = true;
    for (const SubscriptionCount& count : counts) {
      if (count.stale == 0) continue;
      std::printf("soak: reload %d: %s keeps %zu handler(s) of destroyed objects\n", reload, count.what.c_str(),
                  count.stale);
      clean = false;
    }
    return clean;
  }

 private:
  std::vector<SubscriptionCount> first_;
};

}  // namespace

int RunSoak(const Options& options) {
  engine::World world;
  auto& scenes = world.GetSystem<engine::SceneSystem>();
  RandomDrags drags(options.seed);
  LeakCheck leaks;
  MemoryTrend memory;
  bool failed = false;

  // Load 0 is the first load; loads 1..N are the reloads.
  for (int load = 0; load <= options.soak; ++load) {
    if (load > 0) {
      // Unloaded on its own first, so a handler left behind is named before the load calls it.
      world.UnloadScene();
      if (!LeakCheck::Unloaded(load, CountSubscriptions(world))) {
        failed = true;
        break;
      }
    }
    const int loadsBefore = scenes.LoadCount();
    if (!scenes.LoadScene(options.scene)) return 1;
    for (int frame = 0; frame < kSettleFrames || scenes.LoadCount() == loadsBefore; ++frame) world.Frame(kFrameTime);
    if (load > 0) {
      if (!leaks.Reloaded(load, world)) failed = true;
      memory.Add(ResidentMiB());
    }

    if (!PressStart(world)) {
      std::printf("soak: load %d: the Start button did not start the level\n", load);
      failed = true;
      continue;
    }
    for (int frame = 0; frame < kPlayFrames; ++frame) {
      drags.Frame();
      world.Frame(kFrameTime);
    }
    drags.Lift();
  }

  const std::vector<double>& samples = memory.Samples();
  const double rssStart = samples.empty() ? 0 : samples.front();
  const double rssEnd = samples.empty() ? 0 : samples.back();
  const double growth = memory.GrowthPercent();
  if (!kJudgeGrowth) {
    std::printf("soak: memory growth not judged in an address-sanitizer build\n");
  } else if (growth >= kGrowthLimitPercent) {
    std::printf(
        "soak: resident memory climbs %.3f MiB a reload from reload %zu on, %.2f %% over %d reloads"
        " (limit %.0f %%)\n",
        memory.SlopeMiB(), memory.FitStart() + 1, growth, options.soak, kGrowthLimitPercent);
    failed = true;
  }
  std::printf("rss start %.1f MiB, end %.1f MiB, growth %.2f %%\n", rssStart, rssEnd, growth);
  return failed ? 1 : 0;
}

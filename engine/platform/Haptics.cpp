#include "engine/platform/Haptics.h"

#include <array>
#include <numeric>
#include <string>

#include "engine/object/World.h"
#include "engine/platform/ControllerRumble.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
struct Pulse {
  const char* name;
  float low;
  float high;
  uint32_t milliseconds;
};
constexpr Pulse kPulses[kImpactKindCount] = {
    {"light", 0.15f, 0.30f, 40}, {"medium", 0.35f, 0.50f, 60},   {"heavy", 0.90f, 1.00f, 120},
    {"rigid", 0.60f, 0.80f, 50}, {"warning", 0.50f, 0.50f, 200},
};
// Whether a connected controller rumbles belongs to the machine, not to a world.
bool& RumbleEnabled() {
  static bool enabled = true;
  return enabled;
}

/// The player's switch and the counts belong to the running world, so a new one starts switched on and uncounted.
struct HapticsState {
  bool enabled = true;
  std::array<int, kImpactKindCount> counts{};
};
HapticsState& State() { return World::Current().Service<HapticsState>(); }
}  // namespace

void Haptics::Play(ImpactKind kind) {
  const auto index = static_cast<size_t>(kind);
  if (index >= kImpactKindCount || !State().enabled) return;
  ++State().counts[index];
  const Pulse& pulse = kPulses[index];
  Log::Trace(std::string("haptics: ") + pulse.name);
  if (RumbleEnabled()) ControllerRumble::Pulse(pulse.low, pulse.high, pulse.milliseconds);
}

int Haptics::Count(ImpactKind kind) {
  const auto index = static_cast<size_t>(kind);
  return index < kImpactKindCount ? State().counts[index] : 0;
}

int Haptics::TotalCount() { return std::accumulate(State().counts.begin(), State().counts.end(), 0); }

void Haptics::ResetCounts() { State().counts.fill(0); }

void Haptics::SetRumbleEnabled(bool enabled) { RumbleEnabled() = enabled; }

void Haptics::SetEnabled(bool enabled) {
  if (State().enabled && !enabled) ControllerRumble::Stop();
  State().enabled = enabled;
}

bool Haptics::Enabled() { return State().enabled; }

}  // namespace engine

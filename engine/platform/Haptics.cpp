#include "engine/platform/Haptics.h"

#include <numeric>
#include <string>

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
bool& RumbleEnabled() {
  static bool enabled = true;
  return enabled;
}
bool& PlayerEnabled() {
  static bool enabled = true;
  return enabled;
}
}  // namespace

std::array<int, kImpactKindCount>& Haptics::Counts() {
  static std::array<int, kImpactKindCount> counts{};
  return counts;
}

void Haptics::Play(ImpactKind kind) {
  const auto index = static_cast<size_t>(kind);
  if (index >= kImpactKindCount || !PlayerEnabled()) return;
  ++Counts()[index];
  const Pulse& pulse = kPulses[index];
  Log::Trace(std::string("haptics: ") + pulse.name);
  if (RumbleEnabled()) ControllerRumble::Pulse(pulse.low, pulse.high, pulse.milliseconds);
}

int Haptics::Count(ImpactKind kind) {
  const auto index = static_cast<size_t>(kind);
  return index < kImpactKindCount ? Counts()[index] : 0;
}

int Haptics::TotalCount() { return std::accumulate(Counts().begin(), Counts().end(), 0); }

void Haptics::ResetCounts() { Counts().fill(0); }

void Haptics::SetRumbleEnabled(bool enabled) { RumbleEnabled() = enabled; }

void Haptics::SetEnabled(bool enabled) {
  if (PlayerEnabled() && !enabled) ControllerRumble::Stop();
  PlayerEnabled() = enabled;
}

bool Haptics::Enabled() { return PlayerEnabled(); }

}  // namespace engine

// In a browser the phone's own vibration motor takes the controller's place.
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/platform/ControllerRumble.h"

namespace {

// clang-format off
EM_JS(void, throng_vibrate, (int milliseconds), {
  if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

bool pulsed = false;

}  // namespace

namespace engine {

void ControllerRumble::Pulse(float low, float high, uint32_t milliseconds) {
  // A phone has one motor and no strength: a weak pulse is a shorter buzz.
  const float strength = std::clamp(std::max(low, high), 0.0f, 1.0f);
  const auto buzz = static_cast<int>(static_cast<float>(milliseconds) * strength);
  if (buzz <= 0) return;
  throng_vibrate(buzz);
  pulsed = true;
}

void ControllerRumble::Stop() {
  if (pulsed) throng_vibrate(0);
}

}  // namespace engine

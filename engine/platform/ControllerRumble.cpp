/*
 * Sends rumble to one game controller, setting up what it needs on demand. Pulse first has Ready
 * start SDL's controller subsystem, then has OpenController find a device, whose handle is kept
 * between calls.
 */
#include "engine/platform/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// The outcome is remembered for the whole process, so a failed start is logged once and not tried
// again.
enum class SubsystemState { Untried, Ready, Unavailable };
SubsystemState& State() {
  static SubsystemState state = SubsystemState::Untried;
  return state;
}

bool Ready() {
  SubsystemState& state = State();
  if (state == SubsystemState::Untried) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      state = SubsystemState::Ready;
    } else {
      state = SubsystemState::Unavailable;
      Log::Trace(std::string("haptics: no game controller support: ") + SDL_GetError());
    }
  }
  return state == SubsystemState::Ready;
}

SDL_GameController* OpenController() {
  static SDL_GameController* controller = nullptr;
  if (controller && SDL_GameControllerGetAttached(controller)) return controller;
  // The handle of an unplugged controller must be closed before another one is looked for.
  if (controller) {
    SDL_GameControllerClose(controller);
    controller = nullptr;
  }
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      controller = SDL_GameControllerOpen(i);
      if (controller) break;
    }
  }
  return controller;
}

// Clamping first keeps the conversion in range; 0.5 gives 32767.
uint16_t Motor(float strength) { return static_cast<uint16_t>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); }
}  // namespace

void ControllerRumble::Pulse(float low, float high, uint32_t milliseconds) {
  if (!Ready()) return;
  if (SDL_GameController* controller = OpenController()) {
    SDL_GameControllerRumble(controller, Motor(low), Motor(high), milliseconds);
  }
}

void ControllerRumble::Stop() {
  // Reads the state instead of calling Ready, so that stopping does not start the subsystem.
  if (State() != SubsystemState::Ready) return;
  if (SDL_GameController* controller = OpenController()) SDL_GameControllerRumble(controller, 0, 0, 0);
}

}  // namespace engine

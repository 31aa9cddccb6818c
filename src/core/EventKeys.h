/*
 * Holds the keys that EventsManager matches by exact text, so sender and subscriber must use
 * identical strings, path-like prefixes included.
 */
#pragma once

/// Names of the game's event-bus messages.
struct EventKeys {
  static constexpr const char* GameDraggingStart = "GameDraggingStart";
  static constexpr const char* GameDraggingEnd = "GameDraggingEnd";
  static constexpr const char* GameInfoHided = "Game/Animations/GameInfoHided";
  static constexpr const char* GameCardShakeEnded = "Game/Animations/CardShakeEnded";
  static constexpr const char* GameAnimationsButtonUpEvent = "Game/Animations/ButtonUpEvent";
};

#pragma once

namespace Tallow::UI::Screens {

/// Where a screen is in its show and hide cycle.
enum class EScreenState {
  NONE = 0,  // never shown or hidden yet: it keeps its authored look
  OPENING = 10,
  OPEN = 11,
  CLOSING = 20,
  CLOSE = 21,
};

}  // namespace Tallow::UI::Screens

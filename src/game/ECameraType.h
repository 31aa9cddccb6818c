/*
 * Camera roles, used as keys in the camera manager's map.
 */
#pragma once

namespace Tallow::Tools {

enum class ECameraType { NONE = 0, MAIN = 1, UI = 2, GAME = 3 };

}  // namespace Tallow::Tools

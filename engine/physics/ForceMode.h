#pragma once

namespace engine {

/// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, spread over the step; mass matters
  Impulse,         // newton-seconds, at once; mass matters
  VelocityChange,  // metres per second, at once; mass ignored
  Acceleration,    // metres per second squared, over the step; mass ignored
};

}  // namespace engine

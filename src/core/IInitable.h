#pragma once

/// Something brought up by an explicit call from its owner rather than by the engine.
class IInitable {
 public:
  virtual ~IInitable() = default;
  virtual void Initialize() = 0;
};

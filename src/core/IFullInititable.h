#pragma once
#include "core/IInitable.h"

/// Brought up and shut down by its owner: Initialize, then Dispose.
class IFullInititable : public IInitable {
 public:
  virtual void Dispose() = 0;
};

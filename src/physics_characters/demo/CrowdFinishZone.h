#pragma once
#include "level/TriggerBase.h"

/// A level trigger that retires every crowd member reaching it: the member
/// finishes, which hides it and takes it out of its crowd.
class CrowdFinishZone : public TriggerBase {
 public:
  /// Members that have finished here.
  int _finished = 0;

  void AnyTrigger(Player* character) override;
};

#pragma once
#include <vector>

#include "core/SingletonMine.h"

class Money;

/// The level's money pick-ups, which the HUD counts.
class CashController : public SingletonMine<CashController> {
 public:
  std::vector<engine::Ref<Money>> money;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Setup() override {}
};

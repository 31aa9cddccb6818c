#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

/// Pops a row of money icons in one after the other, then sends them all to a target.
class MoneyMoveTest : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> target;
  std::vector<engine::Ref<engine::Image>> moneyImage;

  /// Every icon flies to the target's position over a second.
  void Move();

  void Fields(engine::FieldVisitor& f) override { f("target", target)("moneyImage", moneyImage); }

 protected:
  void Start() override;

 private:
  engine::Routine Appear();
};

#pragma once
#include "engine/object/Component.h"
#include "engine/object/Fields.h"

namespace engine {

/// Fades and locks a whole UI subtree. Its alpha multiplies into every graphic
/// below it (nested groups multiply); at alpha 0 nothing below it can be hit
/// by the pointer. Not interactable: buttons and sliders below it ignore the
/// pointer (but still catch it). Not blocking raycasts: the pointer passes
/// through to whatever is underneath.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  void Fields(FieldVisitor& f) override {
    f("alpha", alpha_)("interactable", interactable_)("blocksRaycasts", blocksRaycasts_);
  }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine

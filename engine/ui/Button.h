#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that raises onClick when the pointer goes down on it and comes up
/// over it again, while it can be used.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine

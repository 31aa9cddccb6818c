#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

/// A touch area: sends one event-bus key on press and another on release, and
/// on the first press fades out the tutorial overlay and reports the level start.
class ButtonPointerListener : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
 public:
  std::string _downKey;
  std::string _upKey;
  /// Optional; without it the area only forwards presses.
  engine::Ref<engine::CanvasGroup> tutorial;
  /// Set once the fade has started, which happens once per listener.
  engine::RoutineHandle tutorialC;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

  void Fields(engine::FieldVisitor& f) override { f("_downKey", _downKey)("_upKey", _upKey)("tutorial", tutorial); }

 private:
  engine::Routine HideTutorialC();
};

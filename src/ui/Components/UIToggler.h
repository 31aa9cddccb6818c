#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tallow::UI::Components {

/// A two-state switch: a knob that slides between two positions and a graphic
/// for each state. A click only reports itself; the owner decides the state.
class UIToggler : public engine::Behaviour {
 public:
  /// Told the new state, after it is written.
  engine::Event<bool> onState;
  engine::Event<> onClick;

  bool State() const { return _state; }
  /// Does nothing when already in `state`, unless forced.
  virtual void SetState(bool state, bool anim, bool force);
  virtual engine::Vec2 GetPosition(bool state) const;
  /// Replace every earlier subscriber with `callback`.
  virtual void OnClick(std::function<void()> callback);
  virtual void OnState(std::function<void(bool)> callback);

  void Fields(engine::FieldVisitor& f) override {
    f("_button", _button)("_pointTransform", _pointTransform)("_offPosiiton", _offPosiiton)("_onPosiiton", _onPosiiton);
    f("_offGraphic", _offGraphic)("_onGraphic", _onGraphic);
  }

 protected:
  void Awake() override;
  virtual void OnButtonClick();

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::RectTransform> _pointTransform;
  engine::Vec2 _offPosiiton{0, 0};
  engine::Vec2 _onPosiiton{0, 0};
  engine::Ref<engine::Graphic> _offGraphic;
  engine::Ref<engine::Graphic> _onGraphic;
  bool _state = false;
  engine::Sequence _sequence;
};

}  // namespace Tallow::UI::Components

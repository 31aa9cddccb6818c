/*
 * Moves a two-state switch between its looks and tells its subscribers. A button click passes
 * through OnButtonClick to onClick and stops there. The owner has to answer with SetState, which
 * stores the state, notifies, and then tweens or snaps the knob and both graphics.
 */
#include "ui/Components/UIToggler.h"

#include "core/MaskableGraphicExtenstions.h"
#include "core/TweenExtensions.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

THRONG_COMPONENT(Tallow::UI::Components::UIToggler, UIToggler);

namespace Tallow::UI::Components {

namespace {
constexpr float kSwitchDuration = 0.5f;
}  // namespace

void UIToggler::Awake() {
  if (_button) _button->onClick.Add(this, &UIToggler::OnButtonClick);
}

void UIToggler::OnButtonClick() { onClick.Invoke(); }

void UIToggler::OnClick(std::function<void()> callback) {
  onClick.Clear();
  onClick.Add(this, std::move(callback));
}

void UIToggler::OnState(std::function<void(bool)> callback) {
  onState.Clear();
  onState.Add(this, std::move(callback));
}

engine::Vec2 UIToggler::GetPosition(bool state) const { return state ? _onPosiiton : _offPosiiton; }

void UIToggler::SetState(bool state, bool anim, bool force) {
  // `_state` starts as false, so a first SetState(false) needs `force` to replace the authored
  // look.
  if (!force && _state == state) return;
  // Stopped before new values are applied, or the earlier tweens would go on pulling the knob and
  // graphics towards the old state.
  Tallow::Extensions::TweenExtensions::SafeKill(_sequence, false);
  _state = state;
  onState.Invoke(state);

  const engine::Vec2 position = GetPosition(state);
  const float onAlpha = state ? 1.0f : 0.0f;
  // The two graphics cross-fade: their target alphas add up to 1.
  const float offAlpha = 1.0f - onAlpha;
  if (anim) {
    _sequence = engine::Tweens::CreateSequence().SetUpdate(true);  // switches move on the pause screen too
    if (_pointTransform) _sequence.Join(engine::UiTweens::AnchorPos(*_pointTransform, position, kSwitchDuration));
    if (_offGraphic) _sequence.Join(engine::UiTweens::Fade(*_offGraphic, offAlpha, kSwitchDuration));
    if (_onGraphic) _sequence.Join(engine::UiTweens::Fade(*_onGraphic, onAlpha, kSwitchDuration));
    return;
  }
  if (_pointTransform) _pointTransform->SetAnchoredPosition(position);
  Tallow::Extensions::MaskableGraphicExtenstions::SetFade(_offGraphic.Get(), offAlpha);
  Tallow::Extensions::MaskableGraphicExtenstions::SetFade(_onGraphic.Get(), onAlpha);
}

}  // namespace Tallow::UI::Components

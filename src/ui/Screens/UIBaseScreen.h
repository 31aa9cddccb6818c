#pragma once
#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "ui/Screens/EScreenState.h"

namespace Tallow::UI::Screens {

/// A screen: its open/close state, its root object switched on while it shows,
/// and hooks around showing and hiding. The screen component sits above its
/// root object, so it keeps listening while the root is switched off.
class UIBaseScreen : public engine::Behaviour {
 public:
  engine::Event<> onBeforeShow;
  engine::Event<> onAfterShow;
  engine::Event<> onBeforeHide;
  engine::Event<> onAfterHide;

  EScreenState ScreenState() const { return _screenState; }
  /// Only a screen on its way out or out can open; only one on its way in or in can close.
  bool CanOpen() const { return _screenState == EScreenState::CLOSING || _screenState == EScreenState::CLOSE; }
  bool CanClose() const { return _screenState == EScreenState::OPENING || _screenState == EScreenState::OPEN; }

  virtual void Show(bool force);
  virtual void Hide(bool force);
  /// For trying screens out by hand; no game code calls them.
  virtual void DebugShow();
  virtual void DebugHide();

  void Fields(engine::FieldVisitor& f) override { f("_gameObject", _gameObject)("_canvas", _canvas); }

 protected:
  virtual void OnBeforeShow();
  virtual void OnAfterShow();
  virtual void OnBeforeHide();
  virtual void OnAfterHide();

  void SetScreenState(EScreenState state) { _screenState = state; }

  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<engine::Canvas> _canvas;

 private:
  EScreenState _screenState = EScreenState::NONE;
};

}  // namespace Tallow::UI::Screens

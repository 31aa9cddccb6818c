/*
 * Forwards presses and releases as event-bus keys; the first press with a tutorial set also starts
 * a routine that reports the level start and then fades the overlay over about a second.
 */
#include "ui/ButtonPointerListener.h"

#include "core/EventsManager.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "game/Runtime.h"

THRONG_COMPONENT(ButtonPointerListener, ButtonPointerListener);

void ButtonPointerListener::OnPointerDown(const engine::PointerEventData&) {
  EventsManager::Instance().Send(_downKey);
  if (tutorial && !tutorialC) tutorialC = StartRoutine(HideTutorialC());
}

void ButtonPointerListener::OnPointerUp(const engine::PointerEventData&) { EventsManager::Instance().Send(_upKey); }

engine::Routine ButtonPointerListener::HideTutorialC() {
  Runtime::Instance()->OnStartLevel();
  float t = 0;
  while (t <= 1) {
    t += engine::Time::UnscaledDeltaTime();
    // Checked on each pass, as the overlay may be gone by a later frame.
    if (tutorial) tutorial->SetAlpha(1 - t);
    co_await engine::NextFrame();
  }
}

/*
 * Runs a timed loading bar beside a routine that then loads the game scene. Update eases the bar
 * toward a growing target, which follows frames and not real loading progress.
 */
#include "game/Loading.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

THRONG_COMPONENT(Loading, Loading);

namespace {
constexpr float kProgressPerFrame = 0.01f;
}  // namespace

void Loading::Start() { StartRoutine(LoadScene()); }

void Loading::Update() {
  loadProgress += kProgressPerFrame;
  if (!loadingBar) return;
  const float fill = loadingBar->FillAmount();
  const float t = std::clamp(engine::Time::DeltaTime(), 0.0f, 1.0f);
  // The fill closes part of its gap: from 0.1 toward 0.5 in a 0.02 s frame it reaches 0.108. The
  // clamp on t stops a long frame from overshooting.
  loadingBar->SetFillAmount(fill + (loadProgress - fill) * t);
}

engine::Routine Loading::LoadScene() {
  if (loadingBar) loadingBar->SetFillAmount(0);
  loadProgress = 0;
  co_await engine::WaitForSecondsRealtime(1);
  co_await engine::WaitForSecondsRealtime(1);
  if (loadingBar) loadingBar->SetFillAmount(1);
  engine::SceneManager::LoadScene(MAIN_SCENE_NAME);
  // The scene change normally removes this component before the wait ends.
  co_await engine::WaitForSecondsRealtime(0.2);
}

/*
 * Steps one world at a fixed frame time for runs without a window. Start has to come before the
 * first Frame, and it hooks up the crowd and the recording before the scene loads.
 */
#include "HeadlessSession.h"

#include "CrowdGrowth.h"
#include "engine/scene/SceneManager.h"

HeadlessSession::HeadlessSession(const Options& options, RecordedPlay& play)
    : options_(options),
      play_(play),
      audio_(world_, options, false),
      trace_(world_, options.stateEvery),
      report_(world_, options.frameReport, static_cast<uint64_t>(options.frameReportFrom)) {}

bool HeadlessSession::Start() {
  if (!ApplyCrowdOption(world_, options_)) return false;
  play_.Attach(world_, options_);
  return engine::SceneManager::LoadScene(options_.scene);
}

void HeadlessSession::Frame() {
  world_.Frame(kFrameTime);
  report_.AfterFrame();
  trace_.AfterFrame();
}

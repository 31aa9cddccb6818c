/*
 * Connects a world's input to a recording being read, one being written, or both. Open comes
 * first, since it sets the file name and the loaded replay that the other methods test before
 * doing anything. Attach hands the input system pointers to this object's own members, so the
 * object must stay alive and in place while the world runs. Finish detaches the recording and
 * saves it.
 */
#include "RecordedPlay.h"

#include <cstdio>

#include "Options.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Version.h"

bool RecordedPlay::Open(Options& options, std::string& error) {
  file_ = options.record;
  if (options.replay.empty()) return true;
  replay_ = engine::InputRecording::Load(options.replay, error);
  if (!replay_) return false;
  const std::optional<RecordingHeader> header = RecordingHeader::Read(*replay_, options.replay, error);
  if (!header) {
    // Without this, Replaying() would be true for a recording that was refused.
    replay_.reset();
    return false;
  }
  replayHeader_ = *header;
  if (header->version != engine::Version::Text()) {
    std::fprintf(stderr, "throng: warning: %s was recorded by %s, this is %s; the play may differ\n",
                 options.replay.c_str(), header->version.c_str(), engine::Version::Text().c_str());
  }
  // The command line wins. Level and crowd have no "given" flag, so 0 stands for left out: --level
  // 7 stays 7, while 0 takes the recorded level.
  if (!options.seedGiven) options.seed = header->seed;
  if (!options.sceneGiven) options.scene = header->scene;
  if (options.level == 0) options.level = header->level;
  if (options.crowd == 0) options.crowd = header->crowd;
  const engine::InputRecording::Field* scene = replay_->Find("scene");
  sceneSource_ = options.replay + ":" + std::to_string(scene ? scene->line : 0);
  return true;
}

void RecordedPlay::SetUpProgress() const {
  if (replay_) engine::Prefs::SetInt("Money", replayHeader_.money);
}

void RecordedPlay::UseRecordedScreen() const {
  if (replay_) engine::Screen::SetSize(static_cast<int>(replay_->screen.x), static_cast<int>(replay_->screen.y));
}

void RecordedPlay::Attach(engine::World& world, const Options& options) {
  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
  if (replay_) input.ReplayFrom(&*replay_);
  if (file_.empty()) return;
  // The level count is read from the old header before the new one replaces it, so a value from an
  // earlier SetLevels survives.
  header_ = RecordingHeader::Now(options.seed, options.scene, header_.levels);
  header_.crowd = options.crowd;
  recording_ = {};
  recording_.screen = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  input.RecordInto(&recording_);
}

bool RecordedPlay::Finish(const engine::World& world) {
  if (file_.empty()) return true;
  engine::InputSystem* input = world.FindSystem<engine::InputSystem>();
  // The frame count becomes the recording's length, which End() returns when it is replayed. A
  // world without an input system gives 0.
  recording_.end = input ? input->RecordedFrames() : 0;
  if (input) input->RecordInto(nullptr);
  recording_.header.clear();
  header_.WriteInto(recording_);
  std::string error;
  if (recording_.Save(file_, error)) return true;
  std::fprintf(stderr, "throng: %s\n", error.c_str());
  return false;
}

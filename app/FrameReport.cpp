/*
 * Keeps one sample per frame inside a fixed window and turns the samples into a table at the end.
 * AfterFrame has to be called once after every world frame, because it takes the whole frame's
 * time as the gap between two calls. Print then copies one figure at a time out of the samples and
 * summarises it as a row. When the report is off, both return at once.
 */
#include "FrameReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
struct Figures {
  double mean, p95, max;
};

// Takes a copy because it sorts. The list must not be empty, since the mean divides by its size
// and the maximum is its last element; Print returns early when there are no samples.
Figures Summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double value : values) sum += value;
  // Rounds up in whole numbers: 361 values give (34295 + 99) / 100 = 343, so the 343rd smallest,
  // at index 342, is taken.
  const size_t p95 = (values.size() * 95 + 99) / 100;  // nearest rank
  return {sum / static_cast<double>(values.size()) * 1e3, values[std::max<size_t>(p95, 1) - 1] * 1e3,
          values.back() * 1e3};
}

void PrintRow(const std::string& name, const std::vector<double>& values) {
  const Figures figures = Summarise(values);
  std::printf("frame_report %-14s %8.2f %8.2f %8.2f\n", name.c_str(), figures.mean, figures.p95, figures.max);
}
}  // namespace

FrameReport::FrameReport(const engine::World& world, bool enabled, uint64_t firstFrame,
                         const engine::GlBackend* drawing)
    : world_(world),
      enabled_(enabled),
      start_(world.Clock().frameCount),
      firstFrame_(firstFrame),
      drawing_(drawing),
      last_(std::chrono::steady_clock::now()) {}

void FrameReport::AfterFrame() {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  const uint64_t frame = world_.Clock().frameCount - start_ - 1;  // the frame just run, counted from 0
  if (frame >= firstFrame_ && frame < firstFrame_ + kFrames) {
    samples_.push_back({world_.LastFrameTimes(), drawing_ ? drawing_->LastTimes() : engine::GlBackend::Times{},
                        std::chrono::duration<double>(now - last_).count()});
  }
  // Moved on outside the window too; otherwise the first kept sample would span all the time since
  // construction.
  last_ = now;
}

void FrameReport::Print() const {
  if (!enabled_) return;
  if (samples_.empty()) {
    std::printf("frame_report: the run ended before frame %llu\n", static_cast<unsigned long long>(firstFrame_));
    return;
  }
  std::printf("frame_report: frames %llu-%llu (%zu), ms per frame: mean, p95, max\n",
              static_cast<unsigned long long>(firstFrame_),
              static_cast<unsigned long long>(firstFrame_ + samples_.size() - 1), samples_.size());
  std::vector<double> values(samples_.size());
  for (size_t part = 0; part < engine::kFramePhaseCount; ++part) {
    const auto phase = static_cast<engine::FramePhase>(part);
    for (size_t i = 0; i < samples_.size(); ++i) values[i] = samples_[i].parts[phase];
    PrintRow(engine::FrameTimes::Name(phase), values);
  }
  if (drawing_) {
    for (size_t i = 0; i < samples_.size(); ++i) values[i] = samples_[i].drawing.collect;
    PrintRow(" collect", values);
    for (size_t i = 0; i < samples_.size(); ++i) values[i] = samples_[i].drawing.handOver;
    PrintRow(" hand-over", values);
    for (size_t i = 0; i < samples_.size(); ++i) values[i] = samples_[i].drawing.draw;
    PrintRow(drawing_->Threaded() ? "render thread" : "drawn in order", values);
  }
  // What is left after the world's own phases, such as the caller's work between two frames.
  for (size_t i = 0; i < samples_.size(); ++i) values[i] = samples_[i].whole - samples_[i].parts.Total();
  PrintRow("outside world", values);
  for (size_t i = 0; i < samples_.size(); ++i) values[i] = samples_[i].whole;
  PrintRow("whole frame", values);
  std::fflush(stdout);
}

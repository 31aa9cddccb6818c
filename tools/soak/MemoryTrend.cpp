/*
 * Fits a least-squares line to the later memory samples and scales its slope to the whole run.
 */
#include "soak/MemoryTrend.h"

double MemoryTrend::SlopeMiB() const {
  const size_t start = FitStart();
  const size_t count = samples_.size() - start;
  if (count < 2) return 0;
  double meanX = 0, meanY = 0;
  for (size_t i = start; i < samples_.size(); ++i) {
    meanX += static_cast<double>(i);
    meanY += samples_[i];
  }
  meanX /= static_cast<double>(count);
  meanY /= static_cast<double>(count);
  double covariance = 0, variance = 0;
  for (size_t i = start; i < samples_.size(); ++i) {
    const double dx = static_cast<double>(i) - meanX;
    covariance += dx * (samples_[i] - meanY);
    variance += dx * dx;
  }
  // With at least two samples the indices differ, so the variance is above zero.
  return covariance / variance;
}

double MemoryTrend::GrowthPercent() const {
  if (samples_.size() < 2 || samples_.front() <= 0) return 0;
  // A slope of 1 MiB over 8 samples starting at 100 MiB gives 1 * 7 / 100 * 100 = 7 percent.
  return SlopeMiB() * static_cast<double>(samples_.size() - 1) / samples_.front() * 100.0;
}

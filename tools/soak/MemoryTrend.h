#pragma once
#include <cstddef>
#include <vector>

/// Resident memory sampled once per reload, judged by its trend: a least-squares
/// line through the later samples. Growth that settles in the first reloads
/// (pools and caches filling up) is no leak; a steady climb is, even when the
/// first sample happens to be high.
class MemoryTrend {
 public:
  void Add(double mib) { samples_.push_back(mib); }
  const std::vector<double>& Samples() const { return samples_; }

  /// The first sample the line goes through: the first quarter is left out.
  size_t FitStart() const { return samples_.size() / 4; }
  /// The line's rise per sample, in MiB; 0 with fewer than two samples to fit.
  double SlopeMiB() const;
  /// The line's rise over the whole run, in percent of the first sample.
  double GrowthPercent() const;

 private:
  std::vector<double> samples_;
};

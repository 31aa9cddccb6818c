#pragma once
// Console reporters that remember each benchmark's time, so a program can
// print figures side by side with their goals after the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

inline double ToNanoseconds(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kSecond:
      return 1e9;
    case benchmark::kMillisecond:
      return 1e6;
    case benchmark::kMicrosecond:
      return 1e3;
    default:
      return 1;
  }
}

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.error_message.empty()) {
        nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// Real time per iteration in nanoseconds, or a negative number when the benchmark did not run.
  double Nanoseconds(const std::string& name) const {
    auto it = nanoseconds_.find(name);
    return it == nanoseconds_.end() ? -1 : it->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

/// Remembers the fastest repetition of each benchmark, named "function/args"
/// ("function" without arguments): on a shared machine it is the least disturbed.
class FastestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || !run.error_message.empty()) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      const double milliseconds = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit) * 1e-6;
      auto [it, added] = fastest_.emplace(name, milliseconds);
      if (!added) it->second = std::min(it->second, milliseconds);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// Milliseconds per iteration, or a negative number when the benchmark did not run.
  double Milliseconds(const std::string& name) const {
    auto it = fastest_.find(name);
    return it == fastest_.end() ? -1 : it->second;
  }

 private:
  std::map<std::string, double> fastest_;
};

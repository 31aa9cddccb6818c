#pragma once
// A console reporter that remembers each benchmark's time, so a program can
// print figures side by side with their goals after the run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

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
  static double ToNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
  std::map<std::string, double> nanoseconds_;
};

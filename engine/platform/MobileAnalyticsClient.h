#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsParameters.h"

namespace engine {

/// Local stand-in for the mobile analytics service. Reported events wait in a
/// buffer; SendEventsBuffer writes them, one JSON line each, to
/// analytics/mobile_events.jsonl in the data directory:
/// {"event": name, "parameters": {...}}. A buffer that cannot be written is kept
/// for the next send. Nothing leaves the machine.
class MobileAnalyticsClient {
 public:
  static MobileAnalyticsClient& Instance();

  void ReportEvent(const std::string& name, const AnalyticsParameters& parameters = {});
  void SendEventsBuffer();
  size_t BufferedCount() const { return buffer_.size(); }

  static std::filesystem::path File();

 private:
  std::vector<std::string> buffer_;
};

}  // namespace engine

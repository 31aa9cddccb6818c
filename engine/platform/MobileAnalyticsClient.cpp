#include "engine/platform/MobileAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonLinesFile.h"

namespace engine {

// One client per running world: a new world (a new run of the game) starts afresh.
MobileAnalyticsClient& MobileAnalyticsClient::Instance() { return World::Current().Service<MobileAnalyticsClient>(); }

std::filesystem::path MobileAnalyticsClient::File() {
  return DataDirectory::Get() / "analytics" / "mobile_events.jsonl";
}

void MobileAnalyticsClient::ReportEvent(const std::string& name, const AnalyticsParameters& parameters) {
  nlohmann::ordered_json line;
  line["event"] = name;
  line["parameters"] = parameters.ToJson();
  buffer_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void MobileAnalyticsClient::SendEventsBuffer() {
  if (JsonLinesFile::Append(File(), buffer_)) buffer_.clear();
}

}  // namespace engine
